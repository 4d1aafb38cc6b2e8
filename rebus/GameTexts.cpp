// The game's own texts: the help text, the about box's maker and warranty
// pages and their credits. Kept as whole blocks so they read as they show.

#include "rebus/GameTexts.h"

namespace rebus {

namespace {

// Cuts a block at its line feeds and copies each piece, without the line feed, into a string of
// its own. Blank lines are kept as empty strings, since they are the spacing the reader sees. A
// line feed at the very end adds no extra line, because the loop stops once the block is used up:
// a, two line feeds, b and a last line feed give three strings, the middle one empty. An empty
// block gives no lines.
std::vector<std::string> splitLines(std::string_view block) {
    std::vector<std::string> lines;
    while (!block.empty()) {
        const size_t end = block.find('\n');
        // When no line feed is left, end is npos and substr takes the whole rest.
        lines.emplace_back(block.substr(0, end));
        // The line feed goes with its line. The last piece without one needs its own case: npos +
        // 1 wraps to 0, which would remove nothing and keep the loop running for ever.
        block.remove_prefix(end == std::string_view::npos ? block.size() : end + 1);
    }
    return lines;
}

// Much of this text repeats what the code does and has to be changed with it by hand: the menu
// items and shortcuts match makeGameMenuBar, the nine by six board chunkColumns and chunkRows, the
// tile file's name tileSetName, and its search order tileSetPath. A raw string keeps line breaks,
// spaces and quotes as typed. It ends at the first closing parenthesis followed directly by a
// double quote, so the text must not contain that pair.
constexpr std::string_view helpBlock = R"(---INTRODUCTION---

Welcome to Tessellarix, a picture puzzle game for one to
four players.

Somewhere under the board of 54 face-down tiles lies a
rebus: a picture that stands for a word, a name or a
saying.  A drawing of an eye, a heart and a sheep could
mean "I love you", for example.

Turn the tiles over two at a time.  When the two faces
match, the pair is taken off the board and a little more
of the rebus shows through.  Whoever works out what the
rebus says, types it in and gets it right wins the game.

---THE MAIN SCREEN---

The menu bar runs along the top of the screen, the game
window fills the middle and the message area sits at the
bottom.

Menus
-----
Press F10, or hold Alt and press a menu's hot letter, to
open a menu; or click its title with the mouse.  Use the
arrow keys and Enter to pick an item, Esc to close it.
Most items also have a short-cut key of their own:

File
  New             Ctrl-N  Choose the players and a rebus
                          file, then start a new game.
  Again           Ctrl-A  Play the next rebus of the same
                          file with the same players.
  Solve           Ctrl-S  Type in your answer.
  Stats           Ctrl-T  Show every player's scores.
  Exit            Alt-X   Leave Tessellarix.

Sound
  Sound                   Switch the sound effects on or
                          off.  A check mark means on.

Cheat
  Show Rebus      Ctrl-R  Take every tile off the board.
  Show Solution   Ctrl-H  Show the answer and end the
                          game.

Help
  About           F9      Credits, maker and warranty.
  Help            F1      This text.

F6 lets you move the box in front with the arrow keys;
Enter puts it down.

The game window
---------------
On the left is the board: nine tiles across and six down.
On the right is the card of the player whose turn it is,
with the name and three counts:

  Attempted Matches  pairs of tiles turned over
  Correct Matches    pairs that matched
  Solve Tries        answers typed in

Under the card is the Solve It button.  The window's title
bar shows the name of the rebus file.

The message area
----------------
The line at the bottom of the screen tells you what the
highlighted menu item, or the part of the window you are
working in, does.

---HOW TO PLAY---

Starting a game
---------------
Choose File, New.  In the Select Players box, tick the box
in front of each player who joins in and type the names.
At least one player must take part.  Then pick a rebus
file in the Select a Vuror box.

Turning tiles
-------------
Click a tile to turn it over, or move the tile cursor with
the arrow keys, Home and End and press Space or Enter.
After the second tile of a pair both stay up for half a
second.  Then:

  - a match takes both tiles away, and you go again;
  - a miss turns them back over, and the turn passes to
    the next player.

Solving
-------
Press the Solve It button (or Ctrl-S) when you think you
know the answer, type it and choose Okay.  Capitals,
punctuation and extra spaces do not matter, but the words
must be spelt out and kept apart.  A wrong answer costs
you the turn.  An empty answer counts as nothing.

Solve the rebus early, with few tries and plenty of tiles
still on the board, and you will be told the secret word.

When the board is clear and nobody has solved it yet, the
players go on taking turns at Solve It.

Cheating
--------
Show Rebus takes all the tiles away; you may still solve
it, but nobody wins the secret word.  Show Solution tells
you the answer and ends the game.

Scores
------
File, Stats shows the cards of all players side by side.
After a fair win "The Winner" stands above the winner's
card.  Again starts the next rebus with fresh scores.

Finding the files
-----------------
Each collection of rebuses is a file ending in .RBS; the
tile pictures are the file VUROR.TLS.  Tessellarix looks
for both in the current directory first, then among its
own files, where the collections that come with it are
kept.  With exactly one .RBS file there, the game skips
the Select a Vuror box at start-up.  Your own collections
can be anywhere: pick their drive and directory in it.

Without VUROR.TLS you can still read the help, see the
About box, switch the sound and leave, but not play.

---COMMAND LINE SWITCHES---

Start the game as rebus [/<switch>] with any of these:

  /NOMOUSE   Play without the mouse.
  /NOSOUND   Start with the sound effects switched off.
  /VER       Print the version and stop.
  /? or /H   Print the list of switches and stop.

Each switch begins with a '/'; separate several switches
with spaces.  rebus --help also lists the window's own
options (--fullscreen, --window, --scale=N and
--keys-by-position).  In the window, Alt+Enter switches
full screen on and off, and F12 saves a picture of the
screen in your Pictures folder.

---END---
)";

// The text starts right behind the opening parenthesis, since a line break there would become a
// blank first line. Lines are broken by hand at under 60 characters, and splitLines keeps the
// breaks as they are. The hyphens under a heading match its length, which lines up only when every
// character is equally wide.
constexpr std::string_view makerBlock = R"(About Quarnel Publishing

Quarnel Publishing makes the Family Puzzle Shelf: small,
friendly games for the whole household, to be played
together at one screen on a rainy afternoon.

Tessellarix is the first title on the shelf.  It grew out
of a paper game our staff played at lunch: one of us drew
a rebus, covered it with playing cards, and the others
took turns lifting pairs until someone shouted the answer.

Every rebus that comes with the game was drawn and tested
by hand.  If a puzzle stumps the whole family, Show
Solution is there for a reason, and we will not tell
anyone you used it.

Make your own rebuses
---------------------
A rebus collection is an ordinary .RBS file.  The rebus
builder in the game's sources turns your own drawings and
phrases into a collection you play like any other.
Birthdays, family names and in-jokes make the best ones.

Tell us what you think
----------------------
We read every letter.  Tell us which rebus took longest,
which one fell to a single pair, and what you would like
to see on the shelf next.

Thank you for playing!
)";

// The section numbers are typed, so a new section means renumbering those after it. Section 5
// speaks of "the limits above" and therefore has to stay below sections 3 and 4.
constexpr std::string_view warrantyBlock = R"(Warranty and licence

By using Tessellarix you accept the terms below.

1. What you may do

You may use, copy and share Tessellarix and the rebus
collections that come with it, on as many computers as
you like, for yourself, your family, your school or your
club.  You may pass copies on to others, as long as you
pass on the whole package, this text included, and ask
nothing in return but the cost of the disk.

2. What you may not do

You may not sell Tessellarix as your own work, remove the
names of its authors or this text, or pass a changed copy
on as if it were the original.

3. No warranty

Tessellarix is provided "as is".  We did our best to make
it work well and every rebus fair, but we make no promise
of any kind, stated or implied, that it suits any purpose,
that it is free of faults, or that it will run on your
computer.  The whole risk of its working is yours.

4. No liability

In no event will the authors, Quarnel Publishing or
anyone who passes the game on be liable for any damage
or loss of any kind arising from its use or from being
unable to use it, including lost data, lost time and
lost arguments about what a rebus really says, even if
told that such damage could happen.

5. Your rights

Some places do not allow warranties or liability to be
limited in this way; there, the limits above apply only
as far as the law allows.  This text gives you certain
rights, and you may have others where you live.

Tessellarix, the tile pictures and the rebus collections
are (c) 1994 Quarnel Publishing.
)";

}  // namespace

// The block is split on the first call and the lines are kept for the rest of the run; the
// language makes that happen once even with several threads. Later calls return the same vector,
// so the reference can back the span that showText takes, which holds no strings of its own. This
// text has far more than 19 lines, so showText would give it the full height of 419.
const std::vector<std::string>& helpText() {
    // Without static the returned reference would outlive its vector.
    static const std::vector<std::string> lines = splitLines(helpBlock);
    return lines;
}

// Split once and kept, as in helpText. showAboutBox hands these lines to the AboutBox itself, so
// the sizing in showText plays no part for them.
const std::vector<std::string>& makerText() {
    static const std::vector<std::string> lines = splitLines(makerBlock);
    return lines;
}

// Goes to the about box beside makerText. The result is const because all callers share the one
// vector, and a change made through it would show wherever the text appears next.
const std::vector<std::string>& warrantyText() {
    static const std::vector<std::string> lines = splitLines(warrantyBlock);
    return lines;
}

}  // namespace rebus
