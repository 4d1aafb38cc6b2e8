#pragma once
// The game's menu bar: File, Sound, Cheat and Help.

namespace toolkit {
class MenuBar;
}

namespace rebus {

// The Sound item starts checked when sound is on.
toolkit::MenuBar* makeGameMenuBar(int screenWidth, bool soundOn);

}  // namespace rebus
