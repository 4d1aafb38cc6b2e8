#pragma once
// The base of everything shown on the screen: a rectangle of the screen with
// a position relative to its owner, a background colour, state and option
// bits, a help context and the kinds of events it wants.

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/core/Event.h"
#include "toolkit/core/Point.h"
#include "toolkit/core/Rect.h"

namespace toolkit {

class Group;

// State bits. Subclasses use 0x0800 and above for their own needs.
enum : uint16_t {
    stVisible = 0x0001,
    stSelected = 0x0002,
    stDisabled = 0x0004,
    stDragging = 0x0008,
    stFocused = 0x0010,
    stActive = 0x0040,
    stModal = 0x0080,
    stZoomed = 0x0100,
    stKeyMoving = 0x0200,
};

// Option bits.
enum : uint16_t {
    opSelectable = 0x0001,
    opFirstClick = 0x0002,
    opTopSelect = 0x0004,
    opPreProcess = 0x0008,
    opPostProcess = 0x0010,
    opDefault = 0x0020,
    opCentreX = 0x0100,
    opCentreY = 0x0200,
};

// Drag modes of dragView: move, size.
enum : uint16_t {
    dmMove = 0x0001,
    dmSize = 0x0002,
};

// How a child follows its owner's size change.
struct GrowMode {
    uint16_t growX = 0;
    uint16_t growY = 0;
    uint16_t moveX = 0;
    uint16_t moveY = 0;
};

class View {
public:
    // `bounds.a` is the origin, `bounds.b` the size (width, height).
    View(const Rect& bounds, uint16_t colour);
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    virtual ~View();

    virtual void getEvent(Event& event);
    virtual void getEventOfKind(Event& event, uint16_t kind);
    virtual Point minSize();
    virtual int lineHeight();
    virtual bool valid(uint16_t command);
    virtual void setName(std::string_view text);
    virtual bool grabsEnter();
    virtual uint16_t helpContext();
    virtual void calcClip();
    virtual void clipToScreen();
    virtual void makeFirst();
    virtual Point maxOrigin();
    virtual Point minOrigin();
    virtual void dragView(Event event, uint16_t mode);
    virtual Rect getExtent();
    virtual Rect getBounds();
    virtual void hide();
    virtual void show();
    virtual void shutDown();
    virtual Point makeGlobal(Point p);
    virtual Point makeLocal(Point p);
    virtual uint16_t execute();
    virtual void clearEvent(Event& event);
    virtual void putEvent(Event& event);
    virtual void select();
    virtual void handleEvent(Event& event);
    virtual void draw();
    virtual void drawView();
    virtual void setClip();
    virtual void moveTo(int x, int y);
    virtual void setSize(int x, int y);
    virtual void setState(uint16_t bits, bool on, bool redraw);
    virtual View* nextView();
    virtual View* prevView();
    virtual void disableCommand(uint16_t command);
    virtual void enableCommand(uint16_t command);
    virtual bool commandEnabled(uint16_t command);
    // The user closed the program's window (or the process must end) and
    // quitting is enabled: a loop that waits for keys of its own gives way,
    // so that the program's loop can quit.
    bool quitPending();
    virtual bool containsPoint(Point screenPoint);
    virtual bool mouseInView(const Event& event);

    // The other forms all end in the virtual moveTo (x, y) and setSize (x, y),
    // so a subclass overrides those two only.
    void moveTo(Point p) { moveTo(p.x, p.y); }
    void moveBy(int dx, int dy) { moveTo(origin.x + dx, origin.y + dy); }
    void moveBy(Point d) { moveBy(d.x, d.y); }
    void growBy(int dx, int dy) { setSize(extent.x + dx, extent.y + dy); }
    void growBy(Point d) { growBy(d.x, d.y); }
    void setSize(Point p) { setSize(p.x, p.y); }

    Point origin;
    Point extent;      // width - 1, height - 1
    Point sizeMargin;  // how much smaller than the owner's extent the view must stay
    uint16_t colour = 0;
    View* next = nullptr;  // towards the front
    View* prev = nullptr;  // towards the back
    Group* owner = nullptr;
    uint16_t state = 0;
    uint16_t options = 0;
    Rect clip;  // screen pixels, inclusive corners; valid after calcClip
    std::string name = "View";
    uint16_t helpCtx = 0;
    GrowMode growMode;
    uint16_t eventMask = evDefaultMask;

protected:
    // While a group is dragged it shows only its outline; a child that
    // paints itself then (a scroll bar whose maximum follows the new size)
    // would leave its picture where the group is not.
    bool insideDraggedGroup() const;

private:
    void dragWithMouse(const Event& event, uint16_t mode);
    void moveWithKeys();
};

// The one way to get rid of a view: hides it, shuts it down (which unlinks
// it and, for groups, destroys the children) and deletes it.
void destroy(View* view);

}  // namespace toolkit
