// The Win32 window system under Wine (or Windows), driven by real window messages: posted mouse
// and key messages, SetWindowPos as a window manager would move a window, SendInput for the
// pointer itself. Needs a display (scripts/test-windows.sh starts an Xvfb for Wine).
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/PixelImage.h"
#include "platform/System.h"
#include "platform/win32/Win32System.h"
#include "shared/win32/WideText.h"

namespace platform {
namespace {

// A null window gives a null HWND, so an ASSERT on the handle also catches a failed Open.
HWND Handle(const Window* window) {
  return window != nullptr ? reinterpret_cast<HWND>(NativeWindowHandle(*window)) : nullptr;
}

// A picture of that size, opaque except for its left `clearColumns` columns (alpha 0).
PixelImage Picture(int width, int height, int clearColumns = 0) {
  // Starts fully transparent, then fills columns clearColumns..width-1 of each row with an opaque
  // colour whose top byte, alpha, is 0xff. Pixel (x, y) is at y*width+x, so Picture(200, 100, 50)
  // leaves x 0..49 clear.
  PixelImage picture = PixelImage::Transparent(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = clearColumns; x < width; ++x) picture.pixels[static_cast<std::size_t>(y) * width + x] = 0xff336699u;
  }
  return picture;
}

LPARAM At(int x, int y) {
  // Casting through SHORT and then WORD keeps negative coordinates such as -5 as 16-bit two's
  // complement values, which read back as signed.
  return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y)));
}

RECT PlaceOf(HWND window) {
  RECT place{};
  // The result is in screen coordinates, so it can be compared straight with the places given in
  // the forms.
  GetWindowRect(window, &place);
  return place;
}

// A window form that presents a picture of its size when it is created.
WindowForm Form(const std::string& name, int left, int top, int width, int height, Window* owner = nullptr) {
  WindowForm form;
  form.name = name;
  // Only "main" gets a title. The other forms stay untitled, which is what lets an owned window
  // show its owner's title.
  form.title = name == "main" ? "召唤兽模拟器" : "";
  form.left = left;
  form.top = top;
  form.width = width;
  form.height = height;
  form.owner = owner;
  // The window gets content of its own size as soon as it exists. Tests that need other pixels
  // replace this handler.
  form.created = [](Window& window) {
    PixelImage picture = Picture(window.Width(), window.Height());
    window.Present(picture.View());
  };
  return form;
}

// Every handler appends "name event x,y" to the shared log, so a test can compare the whole
// sequence across controls. The log must outlive the window.
ControlForm Control(const std::string& name, Rect place, std::vector<std::string>* log) {
  ControlForm control;
  control.name = name;
  control.place = place;
  control.events.leftPress = [log, name](int x, int y) {
    log->push_back(name + " press " + std::to_string(x) + "," + std::to_string(y));
  };
  control.events.leftRelease = [log, name](int x, int y) {
    log->push_back(name + " release " + std::to_string(x) + "," + std::to_string(y));
  };
  control.events.click = [log, name] { log->push_back(name + " click"); };
  control.events.mouseMove = [log, name](int x, int y) {
    log->push_back(name + " move " + std::to_string(x) + "," + std::to_string(y));
  };
  control.events.rightRelease = [log, name](int x, int y) {
    log->push_back(name + " right " + std::to_string(x) + "," + std::to_string(y));
  };
  return control;
}

class Win32SystemTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Each test gets its own system. A failed ASSERT in SetUp skips the test body.
    system = MakeWin32System();
    ASSERT_NE(system, nullptr);
  }
  // Handles what has been posted (Wait pumps the queue).
  void Pump() { system->Wait(30); }

  std::unique_ptr<System> system;
};

TEST_F(Win32SystemTest, OpensALayeredPopupPresentsAndDestroysIt) {
  int destroyed = 0;
  WindowForm form = Form("main", 30, 40, 200, 100);
  form.destroyed = [&](Window&) { ++destroyed; };
  Window* window = system->Open(form);
  ASSERT_NE(window, nullptr);
  HWND hwnd = Handle(window);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_TRUE(IsWindowVisible(hwnd));
  // A layered window with no caption style: the window's look comes only from the presented
  // pixels.
  EXPECT_NE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  EXPECT_EQ(GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION, 0) << "borderless";
  const RECT place = PlaceOf(hwnd);
  EXPECT_EQ(place.left, 30);
  EXPECT_EQ(place.top, 40);
  EXPECT_EQ(place.right - place.left, 200);
  EXPECT_EQ(place.bottom - place.top, 100);
  wchar_t title[64] = {};
  GetWindowTextW(hwnd, title, 64);
  // The UTF-8 title is read back from the window's wide text and converted again, so the check
  // covers the conversion both ways.
  EXPECT_EQ(Utf8FromWide(title), "召唤兽模拟器") << "the task bar's title, in UTF-16";
  EXPECT_EQ(system->Find("main"), window);

  // An empty picture is refused; a picture of another size resizes the window.
  EXPECT_FALSE(window->Present(SurfaceView{}));
  PixelImage smaller = Picture(120, 50);
  EXPECT_TRUE(window->Present(smaller.View()));
  EXPECT_EQ(window->Width(), 120);
  EXPECT_EQ(window->Height(), 50);
  // The window takes the picture's width but keeps its left edge.
  EXPECT_EQ(PlaceOf(hwnd).right - PlaceOf(hwnd).left, 120);
  EXPECT_EQ(PlaceOf(hwnd).left, 30) << "a present keeps the window's place";

  // The destroyed handler runs within Destroy, since the count is checked right after it.
  window->Destroy();
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(system->Find("main"), nullptr);
}

TEST_F(Win32SystemTest, OwnedWindowsLieAboveTheirOwnerOutOfTheTaskBarAndCloseFirst) {
  std::vector<std::string> order;
  HWND panel = nullptr;
  WindowForm form = Form("main", 50, 50, 300, 200);
  form.destroyed = [&](Window&) { order.push_back("main"); };
  // This replaces Form's created handler, so it must present the owner's picture itself before it
  // opens the owned window.
  form.created = [&](Window& main) {
    PixelImage picture = Picture(300, 200);
    main.Present(picture.View());
    // Opened by the owner's created handler, as the roster panel is: shown once the owner is.
    WindowForm owned = Form("panel", 93, 135, 100, 50, &main);
    owned.destroyed = [&](Window&) { order.push_back("panel"); };
    Window* opened = system->Open(owned);
    ASSERT_NE(opened, nullptr);
    panel = Handle(opened);
    EXPECT_FALSE(IsWindowVisible(panel)) << "shown before its owner";
  };
  Window* main = system->Open(form);
  ASSERT_NE(main, nullptr);
  HWND hwnd = Handle(main);
  ASSERT_NE(panel, nullptr);
  // By the time Open returns, the owner is shown and the panel with it.
  EXPECT_TRUE(IsWindowVisible(panel));
  EXPECT_EQ(GetWindow(panel, GW_OWNER), hwnd);
  const LONG extended = GetWindowLongW(panel, GWL_EXSTYLE);
  // The tool-window style keeps the panel off the task bar, and without the app-window style
  // nothing puts it back there.
  EXPECT_NE(extended & WS_EX_TOOLWINDOW, 0);
  EXPECT_EQ(extended & WS_EX_APPWINDOW, 0);
  wchar_t title[64] = {};
  GetWindowTextW(panel, title, 64);
  EXPECT_EQ(Utf8FromWide(title), "召唤兽模拟器") << "an untitled owned window carries its owner's title";
  // Above its owner: the owner comes later in the z-order, from the top down.
  bool ownerBelow = false;
  // GW_HWNDNEXT walks the z-order downward from the panel, so meeting the owner's handle means the
  // owner lies below it.
  for (HWND w = GetWindow(panel, GW_HWNDNEXT); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) ownerBelow |= w == hwnd;
  EXPECT_TRUE(ownerBelow);

  main->Destroy();
  // Destroying the owner destroys the owned panel first.
  EXPECT_EQ(order, (std::vector<std::string>{"panel", "main"}));
  EXPECT_FALSE(IsWindow(panel));
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(Win32SystemTest, AModalWindowBlocksTheOthersUntilItIsDestroyed) {
  Window* main = system->Open(Form("main", 50, 50, 300, 200));
  ASSERT_NE(main, nullptr);
  // The panel is owned by main, so a modal pop-up must disable both of them.
  Window* panel = system->Open(Form("panel", 93, 135, 100, 50, main));
  ASSERT_NE(panel, nullptr);
  HWND mainHandle = Handle(main), panelHandle = Handle(panel);

  std::vector<std::string> log;
  bool mainEnabled = true, panelEnabled = true, waited = false;
  WindowForm popup = Form("popup", 100, 80, 120, 90, main);
  // The control covers the whole pop-up, and its click handler below replaces the logging one.
  ControlForm close = Control("close", {0, 0, 120, 90}, &log);
  close.events.click = [&] {
    // The enabled states are recorded during the click, inside the modal loop, and checked only
    // after OpenModal returns.
    mainEnabled = IsWindowEnabled(mainHandle);
    panelEnabled = IsWindowEnabled(panelHandle);
    // Handlers run inside the modal loop and may wait themselves.
    system->Wait(10);
    waited = true;
    // Destroying the pop-up from its own handler is what ends the modal loop.
    system->Find("popup")->Destroy();
  };
  popup.controls.push_back(close);
  HWND popupHandle = nullptr;
  popup.created = [&](Window& window) {
    PixelImage picture = Picture(120, 90);
    window.Present(picture.View());
    popupHandle = Handle(&window);
    // The user's click, waiting in the queue until the modal loop runs.
    PostMessageW(popupHandle, WM_LBUTTONDOWN, MK_LBUTTON, At(20, 20));
    PostMessageW(popupHandle, WM_LBUTTONUP, 0, At(20, 20));
  };
  EXPECT_TRUE(system->OpenModal(popup));
  EXPECT_TRUE(waited) << "the modal loop returned before its window was destroyed";
  EXPECT_FALSE(mainEnabled);
  EXPECT_FALSE(panelEnabled);
  EXPECT_FALSE(IsWindow(popupHandle));
  // After the modal loop both windows are enabled again.
  EXPECT_TRUE(IsWindowEnabled(mainHandle));
  EXPECT_TRUE(IsWindowEnabled(panelHandle));
  EXPECT_EQ(GetActiveWindow(), mainHandle) << "the activation goes back to the owner";
  main->Destroy();
}

TEST_F(Win32SystemTest, WaitHandlesMessagesForTheWholeTime) {
  std::vector<std::string> log;
  WindowForm form = Form("main", 50, 50, 100, 100);
  form.controls.push_back(Control("button", {0, 0, 100, 100}, &log));
  Window* main = system->Open(form);
  ASSERT_NE(main, nullptr);
  // Posted before the wait, these messages are handled during it.
  PostMessageW(Handle(main), WM_LBUTTONDOWN, MK_LBUTTON, At(5, 6));
  PostMessageW(Handle(main), WM_LBUTTONUP, 0, At(5, 6));
  const ULONGLONG before = GetTickCount64();
  system->Wait(60);
  const ULONGLONG waited = GetTickCount64() - before;
  // Press and release on the same control give the click after the release.
  EXPECT_EQ(log, (std::vector<std::string>{"button press 5,6", "button release 5,6", "button click"}));
  // The tick count moves in steps of up to 16 ms.
  EXPECT_GE(waited, 40u);
  main->Destroy();
}

TEST_F(Win32SystemTest, ReportsEveryNewPlaceAndTheOwnedWindowFollows) {
  std::vector<std::pair<int, int>> places;
  Window* panel = nullptr;
  WindowForm form = Form("main", 50, 50, 300, 200);
  // Keeps the panel at offset (43, 85) from main, so main at (100, 120) puts the panel at (143,
  // 205).
  form.positionChanged = [&](Window& main) {
    places.emplace_back(main.Left(), main.Top());
    if (panel != nullptr) panel->Move(main.Left() + 43, main.Top() + 85);
  };
  Window* main = system->Open(form);
  ASSERT_NE(main, nullptr);
  panel = system->Open(Form("panel", 93, 135, 100, 50, main));
  ASSERT_NE(panel, nullptr);

  main->Move(100, 120);
  EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{100, 120}}));
  EXPECT_EQ(main->Left(), 100);
  EXPECT_EQ(PlaceOf(Handle(panel)).left, 143);
  EXPECT_EQ(PlaceOf(Handle(panel)).top, 205);
  // Moving to the same place again must not report.
  main->Move(100, 120);
  EXPECT_EQ(places.size(), 1u) << "no report without a change";

  // Moved from outside, as a window manager or the system would.
  SetWindowPos(Handle(main), nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Lets the system handle the outside move before the checks.
  Pump();
  EXPECT_EQ(places.back(), (std::pair<int, int>{300, 200}));
  EXPECT_EQ(panel->Left(), 343);
  EXPECT_EQ(panel->Top(), 285);

  // Minimised, a window is parked off the screen: that is no place of the program's.
  const std::size_t reports = places.size();
  main->Minimize();
  Pump();
  EXPECT_TRUE(IsIconic(Handle(main)));
  EXPECT_FALSE(IsWindowVisible(Handle(panel))) << "the owned window goes with its owner";
  // No report while minimised, and Left still gives the last real place, 300.
  EXPECT_EQ(places.size(), reports);
  EXPECT_EQ(main->Left(), 300);
  // Restored through the system directly, not through the Window interface.
  ShowWindow(Handle(main), SW_RESTORE);
  Pump();
  EXPECT_FALSE(IsIconic(Handle(main)));
  EXPECT_TRUE(IsWindowVisible(Handle(panel))) << "and comes back with it";
  EXPECT_EQ(main->Left(), 300);
  EXPECT_EQ(PlaceOf(Handle(main)).left, 300);
  main->Destroy();
}

// Each row: the messages a user's mouse sends, the events the controls report.
struct MouseCase {
  // A label for failure output, then the posted messages as (message, client x, client y), then
  // the expected log.
  const char* what;
  std::vector<std::tuple<UINT, int, int>> messages;
  std::vector<std::string> events;
};

TEST_F(Win32SystemTest, MouseMessagesReachTheControls) {
  // Control a covers x 0..49, b covers 50..99 and hidden covers 120..169, all with y 0..49. The
  // release at 11,12 still lies over a, so a click follows. In the capture case the move and the
  // release go to a even at 60,12 and -5,300. A repeated position is logged once. A right click
  // reports only b's right release. Clicks at 130 reach no control.
  const std::vector<MouseCase> cases = {
      {"a click", {{WM_LBUTTONDOWN, 10, 12}, {WM_LBUTTONUP, 11, 12}}, {"a press 10,12", "a release 11,12", "a click"}},
      {"the pressed control keeps the mouse, also outside the window",
       {{WM_LBUTTONDOWN, 10, 12}, {WM_MOUSEMOVE, 60, 12}, {WM_LBUTTONUP, -5, 300}},
       {"a press 10,12", "a move 60,12", "a release -5,300"}},
      {"a move to the same place again is no move",
       {{WM_MOUSEMOVE, 70, 5}, {WM_MOUSEMOVE, 70, 5}, {WM_MOUSEMOVE, 71, 5}},
       {"b move 70,5", "b move 71,5"}},
      {"a right click", {{WM_RBUTTONDOWN, 60, 40}, {WM_RBUTTONUP, 60, 40}}, {"b right 60,40"}},
      {"the hidden control takes nothing", {{WM_LBUTTONDOWN, 130, 10}, {WM_LBUTTONUP, 130, 10}}, {}},
  };
  std::vector<std::string> log;
  WindowForm form = Form("main", 50, 50, 200, 100);
  form.controls = {Control("a", {0, 0, 50, 50}, &log), Control("b", {50, 0, 50, 50}, &log),
                   Control("hidden", {120, 0, 50, 50}, &log)};
  Window* main = system->Open(form);
  ASSERT_NE(main, nullptr);
  // The control is hidden after the window opens, so it is the visibility switch that must stop
  // input.
  main->SetControlVisible("hidden", false);
  for (const MouseCase& c : cases) {
    // The log is cleared so each case is judged alone. Every case that presses also releases, so
    // no pressed control carries over.
    log.clear();
    for (const auto& [message, x, y] : c.messages) {
      // Only the button-down carries MK_LBUTTON. The capture case's move carries no button flag
      // yet must still reach a.
      PostMessageW(Handle(main), message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, At(x, y));
    }
    Pump();
    EXPECT_EQ(log, c.events) << c.what;
  }
  main->Destroy();
}

TEST_F(Win32SystemTest, EscapeReachesTheWindowOtherKeysDoNot) {
  std::vector<Key> keys;
  WindowForm form = Form("main", 50, 50, 100, 100);
  form.keyPressed = [&](Window&, Key key) { keys.push_back(key); };
  Window* main = system->Open(form);
  ASSERT_NE(main, nullptr);
  // Return is posted before Escape, and only Escape reaches keyPressed.
  PostMessageW(Handle(main), WM_KEYDOWN, VK_RETURN, 0);
  PostMessageW(Handle(main), WM_KEYDOWN, VK_ESCAPE, 0);
  Pump();
  EXPECT_EQ(keys, std::vector<Key>{Key::Escape});
  main->Destroy();
}

TEST_F(Win32SystemTest, TheHandPointerShowsOverTheControlsThatAskForIt) {
  std::vector<std::string> log;
  WindowForm form = Form("main", 50, 50, 200, 100);
  ControlForm hand = Control("hand", {0, 0, 50, 50}, &log);
  hand.handCursor = true;
  form.controls = {hand, Control("plain", {50, 0, 50, 50}, &log)};
  Window* main = system->Open(form);
  ASSERT_NE(main, nullptr);
  const struct {
    int x, y;
    LPCWSTR pointer;
  } cases[] = {{10, 10, IDC_HAND}, {60, 10, IDC_ARROW}, {150, 80, IDC_ARROW}, {49, 49, IDC_HAND}};
  for (const auto& c : cases) {
    // The window is at (50, 50), so the screen position is 50 plus the client position.
    SetCursorPos(50 + c.x, 50 + c.y);
    // WM_SETCURSOR is sent, not posted, so the window has set the pointer by the time GetCursor
    // reads it.
    SendMessageW(Handle(main), WM_SETCURSOR, reinterpret_cast<WPARAM>(Handle(main)),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, c.pointer)) << c.x << "," << c.y;
  }
  main->Destroy();
}

TEST_F(Win32SystemTest, TheTitleDragMovesTheWindowWithThePointerUntilTheRelease) {
  std::vector<std::string> log;
  std::vector<std::pair<int, int>> places;
  WindowForm form = Form("main", 100, 100, 300, 200);
  ControlForm title = Control("title", {0, 0, 300, 30}, &log);
  // The press starts a title drag instead of logging.
  title.events.leftPress = [&](int, int) { system->Find("main")->BeginTitleDrag(); };
  form.controls = {title};
  form.positionChanged = [&](Window& w) { places.emplace_back(w.Left(), w.Top()); };
  Window* main = system->Open(form);
  ASSERT_NE(main, nullptr);
  HWND hwnd = Handle(main);

  // Client (10, 10) of a window at (100, 100).
  SetCursorPos(110, 110);
  PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
  Pump();
  SetCursorPos(140, 130);
  // The window moves by the pointer's screen movement since the press, (140, 130) - (110, 110) =
  // (30, 20), so its place 100, 100 becomes 130, 120.
  PostMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, At(40, 30));
  Pump();
  EXPECT_EQ(main->Left(), 130);
  EXPECT_EQ(main->Top(), 120);
  // (90, 95) - (110, 110) = (-20, -15) from the original place, giving (80, 85).
  SetCursorPos(90, 95);
  PostMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, At(-40, -25));
  Pump();
  PostMessageW(hwnd, WM_LBUTTONUP, 0, At(10, 10));
  Pump();
  EXPECT_EQ(PlaceOf(hwnd).left, 80);
  EXPECT_EQ(PlaceOf(hwnd).top, 85);
  // One report per move during the drag, and none for the release.
  EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{130, 120}, {80, 85}}));
  // The press handler was replaced, so an empty log shows that no move, release or click reached
  // the title during the drag.
  EXPECT_TRUE(log.empty()) << "the title got " << log.front();

  // After the release the pointer moves alone.
  SetCursorPos(200, 200);
  // A move with no button after the release leaves the window where it is.
  PostMessageW(hwnd, WM_MOUSEMOVE, 0, At(120, 115));
  Pump();
  EXPECT_EQ(main->Left(), 80);
  main->Destroy();
}

// Answers the next message box with that caption from another thread, and tells what it saw.
class BoxAnswerer {
public:
  BoxAnswerer(std::wstring caption, int button) {
    // Polls up to 500 times, 10 ms apart, for a standard dialog (class #32770) with this caption.
    // It then records the owner and text and posts the button's command to answer. If no box
    // appears, Box stays null.
    thread_ = std::thread([this, caption, button] {
      for (int tries = 0; tries < 500 && box_ == nullptr; ++tries) {
        box_ = FindWindowW(L"#32770", caption.c_str());
        if (box_ == nullptr) Sleep(10);
      }
      if (box_ == nullptr) return;
      owner_ = GetWindow(box_, GW_OWNER);
      wchar_t text[256] = {};
      GetDlgItemTextW(box_, 0xffff, text, 256);  // the static text of a message box
      text_ = text;
      // Posted, so the box closes when its own loop, on the test's thread, handles the command.
      PostMessageW(box_, WM_COMMAND, button, 0);
    });
  }
  // Joining here keeps the thread from outliving the members it writes.
  ~BoxAnswerer() { Join(); }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  HWND Box() const { return box_; }
  HWND Owner() const { return owner_; }
  const std::wstring& Text() const { return text_; }

private:
  std::thread thread_;
  // Atomic because other threads poll Box() while this one sets it. owner_ and text_ are read only
  // after Join.
  std::atomic<HWND> box_ = nullptr;
  HWND owner_ = nullptr;
  std::wstring text_;
};

TEST_F(Win32SystemTest, MessageBoxesAreOwnedTakeTheAnswerAndBlockTheProgram) {
  Window* main = system->Open(Form("main", 50, 50, 300, 200));
  ASSERT_NE(main, nullptr);
  Window* panel = system->Open(Form("panel", 93, 135, 100, 50, main));
  ASSERT_NE(panel, nullptr);
  const struct {
    MessageButtons buttons;
    int press;
    bool answer;
  } cases[] = {{MessageButtons::OkCancel, IDOK, true},
               {MessageButtons::OkCancel, IDCANCEL, false},
               {MessageButtons::Ok, IDOK, true}};
  for (const auto& c : cases) {
    // The answerer starts before ShowMessage, which does not return until the box is answered.
    BoxAnswerer answerer(L"提示", c.press);
    // No owner is passed, yet the box must end up owned by main.
    const bool answer = system->ShowMessage(nullptr, "确定取消认证吗？", "提示", c.buttons);
    // Joining first makes the owner and text written by the thread visible here.
    answerer.Join();
    ASSERT_NE(answerer.Box(), nullptr) << "no box came";
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(answerer.Owner(), Handle(main));
    EXPECT_EQ(answerer.Text(), L"确定取消认证吗？");
    EXPECT_TRUE(IsWindowEnabled(Handle(main)));
    EXPECT_TRUE(IsWindowEnabled(Handle(panel))) << "the panel stays disabled after the box";
  }

  // Raised from a modal pop-up, the box lies over the pop-up.
  HWND popupHandle = nullptr, boxOwner = nullptr;
  bool panelEnabledDuringBox = true;
  WindowForm popup = Form("popup", 100, 80, 120, 90, main);
  popup.created = [&](Window& window) {
    PixelImage picture = Picture(120, 90);
    window.Present(picture.View());
    popupHandle = Handle(&window);
    // The posted right release runs the area's handler inside the modal loop.
    PostMessageW(popupHandle, WM_RBUTTONUP, 0, At(5, 5));
  };
  ControlForm area;
  area.name = "area";
  area.place = {0, 0, 120, 90};
  area.events.rightRelease = [&](int, int) {
    BoxAnswerer answerer(L"信息：", IDOK);
    // Waits until the box exists, then samples the panel's state while the box is still open.
    std::thread watch([&] {
      while (answerer.Box() == nullptr) Sleep(5);
      panelEnabledDuringBox = IsWindowEnabled(Handle(panel));
    });
    // Raised inside the modal loop with no owner given, the box is owned by the pop-up.
    system->ShowMessage(nullptr, "不能重复选择", "信息：", MessageButtons::Ok);
    watch.join();
    answerer.Join();
    boxOwner = answerer.Owner();
    // Destroying the pop-up ends OpenModal's loop.
    system->Find("popup")->Destroy();
  };
  popup.controls.push_back(area);
  EXPECT_TRUE(system->OpenModal(popup));
  EXPECT_EQ(boxOwner, popupHandle);
  EXPECT_FALSE(panelEnabledDuringBox);
  EXPECT_TRUE(IsWindowEnabled(Handle(main)));
  EXPECT_TRUE(IsWindowEnabled(Handle(panel)));
  main->Destroy();
}

// Only Wine's ntdll exports wine_get_version, so finding it tells Wine from Windows.
bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

TEST_F(Win32SystemTest, ThePointerGoesThroughPixelsOfAlphaZero) {
  // Wine hit-tests injected input by the windows' rectangles, not by the layered pixels; only the
  // X server lets the pointer through (the shape Wine cuts from the alpha), which the desktop
  // test of petsim.exe checks with real X input.
  if (UnderWine()) GTEST_SKIP() << "Wine passes only real X input through transparent pixels";
  // A window beneath, and above it one whose left 50 columns are fully transparent.
  std::vector<std::string> log;
  WindowForm beneathForm = Form("beneath", 200, 200, 200, 100);
  beneathForm.controls = {Control("beneath", {0, 0, 200, 100}, &log)};
  beneathForm.controls[0].events.mouseMove = nullptr;  // the clicks are what counts
  Window* beneath = system->Open(beneathForm);
  ASSERT_NE(beneath, nullptr);
  WindowForm aboveForm = Form("above", 200, 200, 200, 100);
  aboveForm.created = [](Window& window) {
    // The upper window's left 50 columns have alpha 0.
    PixelImage picture = Picture(200, 100, 50);
    window.Present(picture.View());
  };
  aboveForm.controls = {Control("above", {0, 0, 200, 100}, &log)};
  aboveForm.controls[0].events.mouseMove = nullptr;
  Window* above = system->Open(aboveForm);
  ASSERT_NE(above, nullptr);
  // Lets both windows be shown before real input is sent.
  Pump();

  auto click = [&](int x, int y) {
    // Real input through SendInput at a screen position, followed by a wait long enough for both
    // windows to handle it.
    SetCursorPos(x, y);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
    system->Wait(100);
  };
  // (210, 250) is client x 10 of the upper window, inside its clear columns, so the click lands on
  // the window beneath at (10, 50). (300, 250) is x 100, which is opaque, so the upper window
  // takes it.
  click(210, 250);
  click(300, 250);
  EXPECT_EQ(log, (std::vector<std::string>{"beneath press 10,50", "beneath release 10,50", "beneath click",
                                           "above press 100,50", "above release 100,50", "above click"}));
  above->Destroy();
  beneath->Destroy();
}

}  // namespace
}  // namespace platform
