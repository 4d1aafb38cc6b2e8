/*
 * Deals the tiles and follows each flip to its outcome. A tile reports cmTileFlipped,
 * handleEvent() passes it to tileFlipped(), and the first tile of a pair waits in pending until
 * the second sends both to judgePair(). That method has the tiles removed or hidden again and puts
 * the result out as commands for the owner. showCursorAt() keeps the cursor index and the selected
 * tile in step, and a locked board refuses to show the cursor.
 */
#include "rebus/ImageGrid.h"

#include <new>

#include "platform/clock/Timer.h"
#include "rebus/GameCommands.h"
#include "rebus/PseudoRandom.h"
#include "rebus/RebusChunk.h"
#include "rebus/SoundEffects.h"
#include "toolkit/core/Drawing.h"
#include "toolkit/core/Pointer.h"

namespace rebus {

using namespace toolkit;

namespace {

constexpr uint16_t bevelLight = 15;
constexpr uint16_t bevelDark = 11;
// The commands that make no sense while one tile of a pair is face up.
constexpr uint16_t pairCommands[] = {cmSolve, cmShowRebus, cmShowSolution};

int nextIndex(int index) { return (index + 1) % chunkCount; }

void queueCommand(View& from, uint16_t command) {
    Event event;
    event.kind = evCommand;
    event.code = command;
    from.putEvent(event);
}

}  // namespace

ImageGrid::ImageGrid(std::span<const RunImage, faceCount> faces, std::span<const RunImage, chunkCount> chunks,
                     const RunImage* back, const RunImage* pressed, const RunImage* cursorBack, uint16_t style,
                     uint16_t width)
    : Group(Rect(areaLeft - width, areaTop - width, pictureWidth + 2 * width, pictureHeight + 2 * width), 0),
      frameStyle(style),
      frameWidth(width) {
    options |= opSelectable;
    state |= stCursorShown;
    setName("ImageGrid");
    PseudoRandom& random = sharedRandom();
    random.seedFromClock();
    // Tiles are placed inside the frame. With a width of 3 the group starts at 8, 37 in its owner
    // and tile 0 at 3, 3 in the group, so the tile area begins at 11, 40 whatever the width.
    auto place = [&](int index) {
        return Point(frameWidth + (index % chunkColumns) * pieceSize, frameWidth + (index / chunkColumns) * pieceSize);
    };
    const Point size(pieceSize, pieceSize);
    for (int i = 0; i < chunkCount; ++i) {
        if (tiles[i] != nullptr) continue;
        // The face is drawn anew for each pair, so several pairs may share one. Each face still
        // lies on an even number of tiles, which keeps the board clearable whichever of them are
        // matched.
        const RunImage* face = &faces[random.random(faceCount)];
        int p;
        // Looks for the partner among the later places only, as all before i are filled: for i =
        // 10 it tries 11 to 53. Tiles are added in twos and their total is even, so when place i
        // is free another free one must follow, and the loop can end.
        do p = i + 1 + random.random(chunkCount - 1 - i);
        while (tiles[p] != nullptr);
        auto* a = new (std::nothrow) RebusChunk(place(i), size, face, &chunks[i], back, pressed, cursorBack);
        auto* b = new (std::nothrow) RebusChunk(place(p), size, face, &chunks[p], back, pressed, cursorBack);
        if (a == nullptr || b == nullptr) {
            // Neither tile of this pair has been inserted yet, so both are freed here; the pairs
            // made earlier stay in the group, and valid(0) then answers false.
            delete a;
            delete b;
            ok = false;
            break;
        }
        tiles[i] = a;
        tiles[p] = b;
        insert(a);
        insert(b);
        tilesMade += 2;
    }
    if (tiles[0] != nullptr) tiles[0]->select();
    cursor = 0;
}

bool ImageGrid::valid(uint16_t command) { return (command != 0 || ok) && Group::valid(command); }

int ImageGrid::indexOf(const View* tile) const {
    for (int i = 0; i < chunkCount; ++i)
        if (tiles[i] == tile) return i;
    return -1;
}

int ImageGrid::percentRemoved() const {
    int removed = 0;
    for (const RebusChunk* tile : tiles)
        if (tile != nullptr && (tile->state & RebusChunk::stRemoved)) ++removed;
    // The division rounds down: 49 of 54 tiles give 90, not 91.
    return removed * 100 / chunkCount;
}

// Changes neither remaining nor pending and reports nothing to the owner, so callers must see to
// what follows, including the repaint of the board.
void ImageGrid::revealAll() {
    setState(stCursorShown, false, false);
    for (RebusChunk* tile : tiles) message(tile, evCommand, cmTileRemove, nullptr);
}

void ImageGrid::draw() {
    if (state & stDragging) {
        Group::draw();
        return;
    }
    hidePointer();
    if (frameStyle != 0) {
        setClip();
        const Point p = makeGlobal(Point(0, 0));
        drawBevel(bevelLight, bevelDark, frameStyle, p.x, p.y, p.x + extent.x, p.y + extent.y, frameWidth);
    }
    for (RebusChunk* tile : tiles)
        if (tile != nullptr) tile->drawView();
    showPointer();
}

void ImageGrid::showCursorAt(int newCursor, View* oldTile) {
    // An index outside the board falls back to the first tile. Selection changes before either
    // tile is drawn, so both are painted in their new state.
    cursor = newCursor < 0 || newCursor >= chunkCount ? 0 : newCursor;
    RebusChunk* target = tiles[cursor];
    if (target == nullptr) return;
    target->select();
    if (oldTile != nullptr) oldTile->drawView();
    target->drawView();
}

void ImageGrid::judgePair(RebusChunk* opener, RebusChunk* closer) {
    // The second tile gives up its selection and focus marks while both faces are up; the marks it
    // had are remembered and put back once the pair is judged.
    const uint16_t kept = closer->state & (stSelected | stFocused);
    closer->setState(stSelected | stFocused, false, true);
    closer->drawView();
    platform::waitTicks(pairPauseTicks);
    // Compares image addresses, not pixels. Both tiles of a pair were given the same pointer into
    // faces, and so were those of any other pair that drew the same face.
    if (opener->faceImage == closer->faceImage) {
        message(opener, evCommand, cmTileRemove, nullptr);
        message(closer, evCommand, cmTileRemove, nullptr);
        queueCommand(*this, cmMatch);
        remaining -= 2;
        // Reached after 27 matches. cmMatch has already been put out, so the last pair is reported
        // ahead of the cleared board.
        if (remaining == 0) {
            setState(stLocked, true, true);
            queueCommand(*this, cmBoardCleared);
            playEffect(Effect::clear);
        } else {
            playEffect(Effect::match);
        }
        // The cursor stood on the closer, which is now gone, so it moves on, and once more if it
        // meets the opener: with closer 10 and opener 11 it ends on 12. After a miss it stays on
        // the closer.
        cursor = nextIndex(cursor);
        if (tiles[cursor] == opener) cursor = nextIndex(cursor);
    } else {
        playEffect(Effect::miss);
        message(opener, evCommand, cmTileHide, nullptr);
        message(closer, evCommand, cmTileHide, nullptr);
        queueCommand(*this, cmNoMatch);
    }
    if (kept & stFocused) closer->setState(stFocused, true, false);
    if (kept & stSelected) closer->setState(stSelected, true, true);
    opener->drawView();
    pending = nullptr;
    // Undoes what tileFlipped() did for the first tile. Both outcomes must pass here, or the
    // commands would stay off.
    for (uint16_t command : pairCommands) enableCommand(command);
}

void ImageGrid::tileFlipped(RebusChunk* tile) {
    cursor = indexOf(tile);
    if (cursor < 0) return;
    if (pending != nullptr) {
        judgePair(pending, tile);
    } else {
        pending = tile;
        for (uint16_t command : pairCommands) disableCommand(command);
        cursor = nextIndex(cursor);
    }
    showCursorAt(cursor, tile);
}

void ImageGrid::moveCursor(uint16_t key) {
    // A press on a tile that flipped nothing still made it the current one,
    // and the cursor is drawn there: move on from it.
    if (const int shown = indexOf(current); shown >= 0) cursor = shown;
    // Left and right wrap within the row, so right from 17 goes to 9 and left from 9 to 17. Up and
    // down wrap within the column: down from 50 gives 59 - 54 = 5, and up from 5 gives 5 - 9 + 54
    // = 50.
    const int column = cursor % chunkColumns;
    int moved = cursor;
    switch (key) {
        case kbRight:
            moved = column == chunkColumns - 1 ? cursor - column : cursor + 1;
            break;
        case kbLeft:
            moved = column == 0 ? cursor + chunkColumns - 1 : cursor - 1;
            break;
        case kbDown:
            moved = cursor + chunkColumns >= chunkCount ? cursor + chunkColumns - chunkCount : cursor + chunkColumns;
            break;
        case kbUp:
            moved = cursor < chunkColumns ? cursor - chunkColumns + chunkCount : cursor - chunkColumns;
            break;
        case kbEnd:
            moved = chunkCount - 1;
            break;
        case kbHome:
            moved = 0;
            break;
        default:
            break;
    }
    View* old = cursor >= 0 && cursor < chunkCount ? tiles[cursor] : nullptr;
    showCursorAt(moved, old);
}

void ImageGrid::handleEvent(Event& event) {
    Group::handleEvent(event);
    if (event.kind == evCommand && event.code == cmTileFlipped) {
        // Only the board's own tiles report flips.
        if (indexOf(event.infoView()) >= 0) {
            tileFlipped(static_cast<RebusChunk*>(event.infoView()));
            clearEvent(event);
        }
        return;
    }
    if (event.kind != evKeyboard) return;
    switch (event.code) {
        case kbHome:
        case kbUp:
        case kbLeft:
        case kbRight:
        case kbEnd:
        case kbDown:
            // With the cursor hidden, the first key only brings it back and moves nothing. On a
            // locked board setState() refuses even that, so these keys have no effect there.
            if (!(state & stCursorShown)) {
                setState(stCursorShown, true, true);
                return;
            }
            moveCursor(event.code);
            clearEvent(event);
            break;
        default:
            break;
    }
}

void ImageGrid::setState(uint16_t bits, bool on, bool redraw) {
    // The whole call is dropped, including any other bits passed along with stCursorShown.
    if ((bits & stCursorShown) && on && (state & stLocked)) return;
    const bool cursorWasShown = state & stCursorShown;
    Group::setState(bits, on, redraw);
    // Tiles keep their own copy of the lock, so it is handed to each one. Unlocking is passed on
    // in the same way but does not bring the cursor back.
    if (bits & stLocked) {
        if (on) Group::setState(stCursorShown, false, false);
        for (RebusChunk* tile : tiles)
            if (tile != nullptr) tile->setState(bits, on, redraw);
    }
    if (static_cast<bool>(state & stCursorShown) != cursorWasShown && current != nullptr) current->drawView();
    // The board's own focus and selection show, if at all, only on its
    // current tile, which the focus handed down above has redrawn: Tab
    // going between the board and the button would otherwise repaint all
    // 54 tiles at every key repeat.
    if (redraw && (bits & stLocked)) drawView();
}

}  // namespace rebus
