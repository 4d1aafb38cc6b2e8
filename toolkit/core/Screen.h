#pragma once
// The program-wide screen object: switches the video mode (with the input
// hooks around the switch) and remembers the size of the mode in force.

namespace toolkit {

class Screen {
public:
    // Records the mode in force without changing it.
    Screen();
    // Switches back to the mode the program started in.
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // mode -1 re-reads the mode in force and leaves the input hooks alone;
    // font 0 keeps the mode's own font.
    void setMode(int mode, int fontHeight);

    int startMode() const { return startMode_; }

    // What the last setMode recorded; views read these without a screen
    // object at hand (the 640x480 mode's values until a mode is recorded).
    static int currentMode();
    static int lastColumn();
    static int lastRow();
    static int lineHeight();

private:
    int startMode_ = -1;
};

}  // namespace toolkit
