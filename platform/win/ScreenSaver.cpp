#include "platform/win/ScreenSaver.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/Machine.h"
#include "platform/input/Mouse.h"
#include "platform/video/Video.h"
#include "platform/win/MessageBox.h"
#include "platform/win/PasswordStore.h"
#include "platform/win/Profile.h"

namespace win::scrnsave {

namespace {

const ScreenSaverModule* g_module = nullptr;
constexpr const char* damagedPasswordText =
    "The stored screen-saver password is damaged and cannot be checked.\n\nSet a new password.";
bool g_protected = false;
bool g_embedded = false;
int64_t g_delayUs = -1;
bool g_asking = false;
bool g_haveMouse = false;
Point g_mouse;

bool isSwitch(const std::string& a, char letter) {
    if (a.size() < 2 || (a[0] != '/' && a[0] != '-')) return false;
    const char c = static_cast<char>(a[1] | 0x20);
    // "/c:1234" carried the owner's window handle.
    return c == letter && (a.size() == 2 || a[2] == ':' || a[2] == ' ');
}

// Window ids and delays come as the X tools print them: decimal, or hex
// with "0x". A leading zero is not octal, and no sign is accepted.
bool parseNumber(std::string_view text, uint64_t& value) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string toHex(uint64_t v) {
    char text[20] = {};
    const auto [end, ec] = std::to_chars(text, text + sizeof text, v, 16);
    (void)ec;
    return std::string(text, end);
}

// "-name", "--name", and for options with a value also "--name=value".
bool isOption(const std::string& arg, std::string_view name, std::string_view* inlineValue = nullptr) {
    std::string_view a = arg;
    if (a.size() < 2 || a[0] != '-') return false;
    a.remove_prefix(a[1] == '-' ? 2 : 1);
    if (a == name) return true;
    if (inlineValue == nullptr || a.size() <= name.size() || a.substr(0, name.size()) != name || a[name.size()] != '=')
        return false;
    *inlineValue = a.substr(name.size() + 1);
    return true;
}

// The value of option `name` at args[i], from "--name=value" or the next
// argument (then i moves past it). False when args[i] is not that option.
bool optionValue(const std::vector<std::string>& args, size_t& i, std::string_view name, std::string_view& value) {
    std::string_view inlineValue;
    if (!isOption(args[i], name, &inlineValue)) return false;
    if (!inlineValue.empty()) {
        value = inlineValue;
    } else if (i + 1 < args.size() && !args[i + 1].starts_with('-')) {
        // Values are never negative: a dash starts the next option.
        value = args[++i];
    } else {
        value = {};
    }
    return true;
}

// `typed` is the character of the key that woke the saver (0 for none): it
// is the first of the password, not a key lost to the waking.
void endSaver(Window* window, uint8_t typed = 0) {
    if (g_embedded || g_asking) return;
    if (g_protected) {
        g_asking = true;
        const bool ok = askPassword(window, typed);
        g_asking = false;
        // Wherever the mouse is now is where the user left it.
        g_haveMouse = false;
        if (!ok) return;
    }
    sendMessage(window, WM_CLOSE, 0, 0);
}

Window* createSaverWindow(const ScreenSaverModule& module, int width, int height) {
    return createWindow(WindowKind::plain, module.saverProc, saverTexts().appName, WS_POPUP | WS_VISIBLE,
                        {0, 0, width, height}, nullptr, nullptr, 0);
}

// The first monitor's part of the page: where the prompt is centred, so
// that it never straddles two screens.
void placeScreenArea(host::Host& h, int desktopW, int desktopH, int pageW, int pageH) {
    const std::vector<host::Host::Monitor> monitors = h.monitors();
    if (monitors.empty() || desktopW <= 0 || desktopH <= 0) {
        setScreenArea({});
        return;
    }
    const host::Host::Monitor& m = monitors.front();
    const auto sx = [&](int v) { return static_cast<int>(static_cast<long long>(v) * pageW / desktopW); };
    const auto sy = [&](int v) { return static_cast<int>(static_cast<long long>(v) * pageH / desktopH); };
    setScreenArea({sx(m.x), sy(m.y), sx(m.x + m.width), sy(m.y + m.height)});
}

int runSaver(const ScreenSaverModule& module, const CommandLine& cl) {
    platform::Machine& m = platform::machine();
    host::Host& h = m.host();
    g_embedded = cl.mode == RunMode::embedded;
    g_delayUs = g_embedded ? cl.delayUs : -1;
    if (g_embedded) {
        if (!h.adoptWindow(cl.windowId)) {
            std::fprintf(stderr, "%s: there is no window %s to draw into\n", module.profileFolder.c_str(),
                         cl.windowId == 0 ? "(the root window)" : ("0x" + toHex(cl.windowId)).c_str());
            return 1;
        }
    } else {
        h.setFullscreen(true);
    }
    int dw = 640, dh = 480;
    if (!h.desktopSize(dw, dh) || dw <= 0 || dh <= 0) {
        dw = 640;
        dh = 480;
    }
    int w = 0, hgt = 0;
    saverPageSize(dw, dh, w, hgt);
    m.video().setSurfaceMode(w, hgt);
    placeScreenArea(h, dw, dh, w, hgt);
    m.mouse().reset();  // hidden: the saver shows no pointer
    Window* saver = createSaverWindow(module, w, hgt);
    if (saver == nullptr) return 1;
    saver->background = clBlack;
    Msg msg;
    // Asking the desktop's size can cost the host a round trip to the
    // window system, so it is asked at most this often, not at every tick.
    constexpr uint64_t sizeCheckUs = 500'000;
    uint64_t sizeCheckedUs = m.nowUs();
    while (getMessage(msg)) {
        dispatchMessage(msg);
        // A framework's window (or the desktop) that changes its size gets
        // a page of the new size, and the flags room in it, instead of the
        // old picture stretched.
        if (m.nowUs() - sizeCheckedUs < sizeCheckUs) continue;
        sizeCheckedUs = m.nowUs();
        int nw = 0, nh = 0;
        if (!isWindow(saver) || !h.desktopSize(nw, nh) || nw <= 0 || nh <= 0 || (nw == dw && nh == dh)) continue;
        dw = nw;
        dh = nh;
        saverPageSize(dw, dh, w, hgt);
        if (w == m.video().width() && hgt == m.video().height()) continue;
        m.video().setSurfaceMode(w, hgt);
        placeScreenArea(h, dw, dh, w, hgt);
        moveWindow(saver, {0, 0, w, hgt});
    }
    destroyWindow(saver);
    setScreenArea({});
    return 0;
}

int runConfigure(const ScreenSaverModule& module, const CommandLine& cl) {
    (void)cl;  // there is no Control Panel window here to own the dialog
    platform::Machine& m = platform::machine();
    const DialogTemplate* t = findDialog(*module.resources, "2003");
    if (t == nullptr || module.configureDialog == nullptr) return 1;
    if (module.registerDialogClasses != nullptr && !module.registerDialogClasses()) return 1;
    m.video().setSurfaceMode(640, 480);
    m.mouse().reset();
    m.mouse().show();
    setDesktopColour(clCyan);
    const intptr_t result = dialogBox(*t, nullptr, module.configureDialog);
    return result < 0 ? 1 : 0;
}

std::string_view secretOf(Window* d, int id) {
    const SecretText* secret = getDlgItemSecret(d, id);
    return secret != nullptr ? secret->view() : std::string_view();
}

// The password dialogs' procedures.
intptr_t changeProc(Window* d, unsigned message, WParam wParam, LParam lParam) {
    (void)lParam;
    const SaverTexts& t = saverTexts();
    if (message == WM_INITDIALOG) {
        const StoredPassword stored = storedPassword();
        if (stored == StoredPassword::valid) return 1;
        if (stored == StoredPassword::damaged) messageBox(d, damagedPasswordText, t.changeCaption);
        // Nothing to confirm: the old password's field has no use, and its
        // label in front of it says so by being greyed as well.
        Window* old = getDlgItem(d, idOldPassword);
        const auto at = std::find(d->children.begin(), d->children.end(), old);
        if (at != d->children.begin() && at != d->children.end() && (*(at - 1))->kind == WindowKind::textRight)
            enableWindow(*(at - 1), false);
        enableWindow(old, false);
        setFocus(getDlgItem(d, idNewPassword));
        d->userData = 1;  // the old password is not asked for
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    if (loWord(wParam) == IDCANCEL) {
        endDialog(d, 0);
        return 1;
    }
    if (loWord(wParam) != IDOK) return 0;
    if (d->userData == 0 && !verifyPassword(secretOf(d, idOldPassword))) {
        messageBox(d, t.badOldPassword, t.changeCaption);
        setDlgItemText(d, idOldPassword, "");
        setFocus(getDlgItem(d, idOldPassword));
        return 1;
    }
    const SecretText* fresh = getDlgItemSecret(d, idNewPassword);
    const SecretText* retyped = getDlgItemSecret(d, idRetypePassword);
    if (fresh == nullptr || retyped == nullptr || !fresh->equals(*retyped)) {
        messageBox(d, t.mismatch, t.changeCaption);
        setDlgItemText(d, idNewPassword, "");
        setDlgItemText(d, idRetypePassword, "");
        setFocus(getDlgItem(d, idNewPassword));
        return 1;
    }
    if (!storePassword(fresh->view())) {
        // The dialog stays: closing it would tell the user the password
        // is set when it is not.
        messageBox(d, "The password could not be saved in " + profilePath(t.iniFile) + ".", t.changeCaption);
        return 1;
    }
    endDialog(d, 1);
    return 1;
}

intptr_t promptProc(Window* d, unsigned message, WParam wParam, LParam lParam) {
    (void)lParam;
    if (message == WM_INITDIALOG) return 1;
    // The prompt is already the answer to a close request: another one (a
    // window manager's Alt+F4 comes right behind the Alt that woke it) must
    // not take it away.
    if (message == WM_SYSCOMMAND) return (wParam & 0xFFF0) == SC_CLOSE ? 1 : 0;
    if (message != WM_COMMAND) return 0;
    if (loWord(wParam) == IDOK || loWord(wParam) == IDCANCEL) {
        endDialog(d, loWord(wParam) == IDOK ? 1 : 0);
        return 1;
    }
    return 0;
}

intptr_t closeProc(Window* d, unsigned message, WParam wParam, LParam lParam) {
    (void)lParam;
    if (message == WM_INITDIALOG) return 1;
    if (message == WM_COMMAND && (loWord(wParam) == IDOK || loWord(wParam) == IDCANCEL)) {
        endDialog(d, 1);
        return 1;
    }
    return 0;
}

const DialogTemplate* libraryTemplate(const char* name) {
    if (g_module == nullptr || g_module->resources == nullptr) return nullptr;
    return findDialog(*g_module->resources, name);
}

// A prompt over the saver needs the pointer it hid.
struct PointerShown {
    PointerShown() {
        if (platform::Machine::exists()) platform::machine().mouse().show();
    }
    ~PointerShown() {
        if (platform::Machine::exists()) platform::machine().mouse().hide();
    }
};

}  // namespace

SaverTexts& saverTexts() {
    static SaverTexts texts;
    return texts;
}

void setCurrentModule(const ScreenSaverModule* module) {
    g_module = module;
    if (module != nullptr && module->resources != nullptr) {
        saverTexts().appName = loadString(*module->resources, 1007);
        setProfileFolder(module->profileFolder);
    }
}

const ScreenSaverModule* currentModule() { return g_module; }

bool passwordProtection() { return g_protected; }
void setEmbedded(bool embedded, int64_t delayUs) {
    g_embedded = embedded;
    g_delayUs = embedded ? delayUs : -1;
}
int64_t frameworkDelayUs() { return g_delayUs; }

void saverPageSize(int width, int height, int& pageWidth, int& pageHeight) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const int shorter = std::min(width, height);
    if (shorter < smallestPageSide) {
        // Kept within the largest page there is.
        const int factor =
            std::clamp((smallestPageSide + shorter - 1) / shorter, 1, std::max(1, 8192 / std::max(width, height)));
        pageWidth = width * factor;
        pageHeight = height * factor;
        return;
    }
    const int factor = std::max(1, std::min(width / 1920, height / 1080));
    pageWidth = width / factor;
    pageHeight = height / factor;
}

CommandLine parseCommandLine(const std::vector<std::string>& args, const char* environmentWindow) {
    CommandLine cl;
    uint64_t envId = 0;
    const bool haveEnvWindow = environmentWindow != nullptr && parseNumber(environmentWindow, envId);
    // The framework's options come first: they may appear in any order and
    // mixed with the hack's own, and only "-root" or "-window-id" make it a
    // framework run; otherwise the old library's rules below decide.
    bool framework = false;
    bool explicitWindow = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view value;
        uint64_t number = 0;
        if (isOption(args[i], "root")) {
            framework = true;
        } else if (optionValue(args, i, "window-id", value)) {
            framework = true;
            explicitWindow = true;
            if (parseNumber(value, number)) {
                cl.windowId = number;
            } else if (cl.error.empty()) {
                cl.error = value.empty() ? "-window-id needs the id of the window to draw into"
                                         : "-window-id " + std::string(value) + ": not a window id";
            }
        } else if (optionValue(args, i, "delay", value)) {
            if (parseNumber(value, number) && number <= maxDelayUs) cl.delayUs = static_cast<int64_t>(number);
        }
        // "-fps" and anything else the framework or a user adds are accepted
        // and have no effect.
    }
    if (framework) {
        cl.mode = RunMode::embedded;
        // The framework's own window covers the root: "-root" means the
        // window it names in the environment, when it names one.
        if (!explicitWindow) cl.windowId = haveEnvWindow ? envId : 0;
        return cl;
    }
    cl.delayUs = -1;
    if (args.empty()) {
        if (haveEnvWindow) {
            cl.mode = RunMode::embedded;
            cl.windowId = envId;
        }
        return cl;
    }
    const std::string& a = args[0];
    if (isSwitch(a, 's')) {
        cl.mode = RunMode::run;
    } else if (isSwitch(a, 'c') || a == "c" || a == "C") {
        cl.mode = RunMode::configureOwned;
    }
    return cl;
}

int screenSaverMain(const ScreenSaverModule& module, const std::vector<std::string>& args) {
    setCurrentModule(&module);
    const CommandLine cl = parseCommandLine(args, std::getenv("XSCREENSAVER_WINDOW"));
    if (!cl.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", module.profileFolder.c_str(), cl.error.c_str());
        return 1;
    }
    if (cl.mode == RunMode::run || cl.mode == RunMode::embedded) return runSaver(module, cl);
    return runConfigure(module, cl);
}

LResult DefScreenSaverProc(Window* window, unsigned message, WParam wParam, LParam lParam) {
    switch (message) {
        case WM_CREATE: {
            const SaverTexts& t = saverTexts();
            g_protected = !g_embedded && getPrivateProfileInt(t.appName, t.protectedKey, 0, t.iniFile) == 1;
            g_haveMouse = false;
            return 0;
        }
        case WM_MOUSEMOVE: {
            const Point p{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
            if (!g_haveMouse) {
                g_haveMouse = true;
                g_mouse = p;
                return 0;
            }
            if (std::abs(p.x - g_mouse.x) > mouseMoveThreshold || std::abs(p.y - g_mouse.y) > mouseMoveThreshold)
                endSaver(window);
            return 0;
        }
        case WM_KEYDOWN:
            endSaver(window, static_cast<uint8_t>(wParam & 0xFF));
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) != SC_CLOSE) return 0;
            // A close request is the user at the keyboard like any other:
            // a protected saver asks first. Inside a framework's window
            // nobody but the framework can send one.
            if (g_embedded) {
                sendMessage(window, WM_CLOSE, 0, 0);
            } else {
                endSaver(window);
            }
            return 0;
        case WM_SYSKEYDOWN:
        case WM_MOUSEWHEEL:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            endSaver(window);
            return 0;
        case WM_CLOSE:
            destroyWindow(window);
            return 0;
        case WM_DESTROY:
            postQuitMessage(0);
            return 0;
        default:
            return defWindowProc(window, message, wParam, lParam);
    }
}

bool changePassword(Window* owner) {
    const DialogTemplate* t = libraryTemplate("2000");
    if (t == nullptr) return false;
    dialogBox(*t, owner, changeProc);
    return true;
}

bool askPassword(Window* owner, uint8_t typed) {
    (void)owner;  // centred on the screen, not placed by the saver window
    const StoredPassword stored = storedPassword();
    if (stored == StoredPassword::none) return true;
    const DialogTemplate* t = libraryTemplate("2001");
    if (t == nullptr) return true;  // without a prompt the saver could never end
    PointerShown pointer;
    Window* d = createDialog(*t, nullptr, promptProc);
    if (d == nullptr) return true;
    if (typed >= 0x20 && typed != 0x7F) sendMessage(getDlgItem(d, idPassword), WM_CHAR, typed, 0);
    Msg msg;
    while (isWindow(d) && !d->ended) {
        if (!getMessage(msg)) break;
        dispatchDialogMessage(d, msg);
    }
    if (!isWindow(d)) return false;
    const bool given = d->ended && d->result == 1;
    // Checked while the typed text is still in the field's guarded memory;
    // destroying the field wipes it.
    const bool right = given && stored == StoredPassword::valid && verifyPassword(secretOf(d, idPassword));
    destroyWindow(d);
    if (!given) return false;
    if (stored == StoredPassword::damaged) {
        // Refusing every password would lock the user out for good; the
        // stored hash is no secret of anyone's any more.
        messageBox(nullptr, damagedPasswordText, t->caption);
        return true;
    }
    if (right) return true;
    if (const DialogTemplate* bad = libraryTemplate("2002")) dialogBox(*bad, nullptr, closeProc);
    return false;
}

}  // namespace win::scrnsave
