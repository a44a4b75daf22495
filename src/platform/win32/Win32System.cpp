// windows.h before the other Windows headers, which need its definitions.
#include <windows.h>

#include <windowsx.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ControlDispatch.h"
#include "platform/StartupTrace.h"
#include "platform/WindowTable.h"
#include "platform/win32/LayeredBitmap.h"
#include "platform/win32/Win32System.h"
#include "shared/win32/WideText.h"

namespace platform {
namespace {

constexpr wchar_t kWindowClass[] = L"PetsimLayeredWindow";
// How long after it is shown a window may still be being taken on by a window manager (which
// takes a few hundred milliseconds on a busy machine).
constexpr UINT_PTR kSettleTimer = 1;
constexpr UINT kSettleMilliseconds = 2000;
// A move of a window asked while it reports a move it did not make, carried out afterwards.
constexpr UINT kDeferredMoveMessage = WM_APP + 1;

HINSTANCE ThisModule() { return GetModuleHandleW(nullptr); }

// The screen position of the message being handled (signed: left of or above the first screen
// it is negative).
POINT MessagePoint() {
  const DWORD packed = GetMessagePos();
  return {GET_X_LPARAM(packed), GET_Y_LPARAM(packed)};
}

}  // namespace

class Win32SystemImpl;

class Win32Window final : public Window {
public:
  Win32Window(Win32SystemImpl& system, const WindowForm& form, Win32Window* owner, bool modal);
  ~Win32Window() override;
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  const std::string& Name() const override { return name_; }
  bool Present(const SurfaceView& picture) override;
  int Left() const override { return left_; }
  int Top() const override { return top_; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Move(int left, int top) override;
  void Minimize() override;
  void Destroy() override;
  void SetControlVisible(std::string_view control, bool visible) override;
  void BeginTitleDrag() override;

  const Win32Window* Owner() const { return owner_; }
  bool Closed() const { return closed_; }
  // True once Windows made the window (also after it has been destroyed).
  bool Made() const { return made_; }
  // True when `other` is this window or one of the windows it owns, however deeply.
  bool Holds(const Win32Window& other) const;
  HWND Handle() const { return hwnd_; }
  bool Shown() const { return hwnd_ != nullptr && IsWindowVisible(hwnd_); }
  bool HasPicture() const { return bitmap_ != nullptr; }
  void RunCreated();
  // The windows that this (modal) window's opening disabled; enabled again when it closes.
  void KeepDisabled(std::vector<HWND> windows) { disabled_ = std::move(windows); }
  // The window could not be made: closed without any of its events.
  void Abandon();
  // Hides the window while its owner is minimised, and shows it again afterwards.
  void FollowOwnerMinimized(bool minimized);
  // Shows the window (ShowWindow's command) while a window manager may still be taking it on.
  void Show(int command);

  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
  LRESULT OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void OnPlaceChanged(const WINDOWPOS& place);
  void MoveNow(int left, int top);
  void DeferMove(int left, int top);
  void ReleaseMouse();
  void FollowDrag();
  void EnableDisabled();
  void ShowPointer();

  Win32SystemImpl& system_;
  std::string name_;
  std::string title_;
  int left_, top_, width_, height_;
  Win32Window* owner_;
  ControlDispatch dispatch_;
  std::function<void(Window&)> created_, positionChanged_, destroyed_;
  std::function<void(Window&, Key)> keyPressed_;
  HWND hwnd_ = nullptr;
  std::unique_ptr<LayeredBitmap> bitmap_;  // what the window shows
  std::vector<HWND> disabled_;
  bool made_ = false;
  bool closed_ = false;
  bool hiddenWithOwner_ = false;
  bool settling_ = false;              // just shown: a place the program did not ask for is put back once
  bool movingItself_ = false;          // inside the program's own SetWindowPos
  bool reportingOutsideMove_ = false;  // inside the report of a move the program did not make
  std::optional<POINT> deferredMove_;  // where kDeferredMoveMessage moves the window
  bool releasing_ = false;             // our own ReleaseCapture, not the mouse taken away
  std::optional<POINT> lastMouse_;     // where the last press or move was handed on
  bool pressed_ = false;               // a left press of ours not yet released
  POINT pressAt_{};                    // its screen position
  // A title drag that the program drives itself: the place of the window and of the pointer when
  // it began.
  struct Drag {
    bool active = false;
    int left = 0;
    int top = 0;
    POINT grab{};
  } drag_;
};

class Win32SystemImpl final : public System {
public:
  explicit Win32SystemImpl(ATOM windowClass) : windowClass_(windowClass) {}
  ~Win32SystemImpl() override;
  Win32SystemImpl(const Win32SystemImpl&) = delete;
  Win32SystemImpl& operator=(const Win32SystemImpl&) = delete;

  Window* Open(const WindowForm& form) override;
  bool OpenModal(const WindowForm& form) override;
  void Run() override;
  Window* Find(std::string_view name) const override;
  Point CursorPosition() const override;
  bool ShowMessage(Window* owner, std::string_view text, std::string_view caption, MessageButtons buttons) override;
  void Wait(int milliseconds) override;

  // For the windows.
  WindowTable<Win32Window>& Windows() { return windows_; }
  void Retire(Win32Window& window);
  // A window has been shown with a picture, or presented one while shown.
  void NoteShown(const Win32Window& window);
  HCURSOR Pointer(bool hand) const { return hand ? hand_ : arrow_; }

  // Held while a handler runs, so that a destroyed window is freed only when none of its
  // handlers can still be on the stack.
  struct Busy : WindowTable<Win32Window>::HandlerScope {
    explicit Busy(Win32SystemImpl& s) : HandlerScope(s.windows_) {}
  };

private:
  Win32Window* OpenWindow(const WindowForm& form, bool modal);
  void ShowOwnedBy(const Win32Window& owner);
  // Disables every window of the program that takes input, except `keep` and, with
  // `keepOwned`, the windows it owns; returns them.
  std::vector<HWND> DisableAllBut(const Win32Window* keep, bool keepOwned);
  // Handles one message, waiting for it; false when the thread is asked to quit (WM_QUIT, which
  // is posted again for the loop that owns it).
  bool HandleNextMessage();

  ATOM windowClass_;
  WindowTable<Win32Window> windows_;
  std::vector<Win32Window*> modals_;  // open modal windows, the innermost last
  HCURSOR arrow_ = LoadCursorW(nullptr, IDC_ARROW);
  HCURSOR hand_ = LoadCursorW(nullptr, IDC_HAND);
  bool traceFirstPresent_ = StartupTraceWanted();
};

// --- window ---------------------------------------------------------------------------------

Win32Window::Win32Window(Win32SystemImpl& system, const WindowForm& form, Win32Window* owner, bool modal)
    : system_(system),
      name_(form.name),
      left_(form.left),
      top_(form.top),
      width_(std::max(1, form.width)),
      height_(std::max(1, form.height)),
      owner_(owner),
      dispatch_(form.controls),
      created_(form.created),
      positionChanged_(form.positionChanged),
      destroyed_(form.destroyed),
      keyPressed_(form.keyPressed) {
  // The name is for the program's lookups only: a window without a title of its own carries its
  // owner's, which Wine hands to the window manager's lists.
  const std::string* title = &form.title;
  for (const Win32Window* o = owner_; title->empty() && o != nullptr; o = o->owner_) title = &o->title_;
  title_ = *title;
  // WS_SYSMENU gives the main window the task bar's window menu; on a pop-up it shows nothing,
  // but Wine hands a pop-up shown without activation (the roster panel) to the window manager
  // only when it has it, and an unmanaged window would float above every other program's.
  // WS_MINIMIZEBOX: the task bar minimises and restores only windows that have it.
  // An owned window stays above its owner and out of the task bar; one that stays open beside
  // its owner (the roster panel) is a tool window, which also keeps it out of Alt+Tab. (Wine
  // hands every owned window to the window manager as a dialog, transient for its owner.)
  const DWORD style = WS_POPUP | WS_SYSMENU | (owner_ == nullptr ? WS_MINIMIZEBOX : 0);
  const DWORD extended = WS_EX_LAYERED | (owner_ != nullptr && !modal ? WS_EX_TOOLWINDOW : 0);
  CreateWindowExW(extended, kWindowClass, WideFromUtf8(title_).c_str(), style, left_, top_, width_, height_,
                  owner_ != nullptr ? owner_->hwnd_ : nullptr, nullptr, ThisModule(), this);
  // hwnd_ is set by the first message (WM_NCCREATE); it stays null when creation failed.
}

Win32Window::~Win32Window() {
  if (hwnd_ == nullptr) return;
  // Gone without its events (the program has stopped): the window procedure no longer knows it.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}

bool Win32Window::Holds(const Win32Window& other) const {
  for (const Win32Window* w = &other; w != nullptr; w = w->owner_) {
    if (w == this) return true;
  }
  return false;
}

void Win32Window::RunCreated() {
  if (!created_) return;
  Win32SystemImpl::Busy busy(system_);
  auto handler = created_;
  handler(*this);
}

void Win32Window::Abandon() {
  closed_ = true;
  dispatch_.Close();
  system_.Retire(*this);
}

bool Win32Window::Present(const SurfaceView& picture) {
  if (closed_ || hwnd_ == nullptr || picture.Empty()) return false;
  if (bitmap_ == nullptr || bitmap_->Width() != picture.width || bitmap_->Height() != picture.height) {
    bitmap_ = LayeredBitmap::Make(picture.width, picture.height);
    if (bitmap_ == nullptr) return false;
  }
  bitmap_->CopyFrom(picture);
  SIZE size{picture.width, picture.height};
  POINT origin{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // No destination point: the window stays where it is (a drag may be moving it meanwhile).
  if (!UpdateLayeredWindow(hwnd_, nullptr, nullptr, &size, bitmap_->Dc(), &origin, 0, &blend, ULW_ALPHA)) {
    return false;
  }
  width_ = picture.width;
  height_ = picture.height;
  if (Shown()) system_.NoteShown(*this);
  return true;
}

void Win32Window::Move(int left, int top) {
  if (closed_ || hwnd_ == nullptr) return;
  if (reportingOutsideMove_) {
    DeferMove(left, top);
    return;
  }
  if (left == left_ && top == top_) return;
  MoveNow(left, top);
}

void Win32Window::MoveNow(int left, int top) {
  // WM_WINDOWPOSCHANGED comes back from inside the call and reports the new place; under Wine a
  // window manager that puts the window elsewhere is reported again later.
  movingItself_ = true;
  SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  movingItself_ = false;
}

void Win32Window::DeferMove(int left, int top) {
  // Asked while Wine reports a move that a window manager made, a move of the same window would
  // not reach the X server (Wine is applying the server's place at that moment): it is made
  // once the report is over.
  deferredMove_ = POINT{left, top};
  PostMessageW(hwnd_, kDeferredMoveMessage, 0, 0);
}

void Win32Window::Show(int command) {
  if (hwnd_ == nullptr) return;
  settling_ = true;
  SetTimer(hwnd_, kSettleTimer, kSettleMilliseconds, nullptr);
  ShowWindow(hwnd_, command);
}

void Win32Window::OnPlaceChanged(const WINDOWPOS& place) {
  // A minimised window is parked far off the screen (-32000, -32000) and reports that place;
  // the program keeps the one it will come back to.
  if ((place.flags & SWP_NOMOVE) != 0 || IsIconic(hwnd_)) return;
  if (place.x == left_ && place.y == top_) return;
  if (settling_ && !movingItself_ && !drag_.active) {
    // Under Wine, a window manager that takes a window on puts it into a frame of its own first
    // (openbox at 0, 0) and then where the window asked to be. On a busy machine Wine may report
    // the frame's first place and miss the move that follows: the window shows at its place
    // while the program believes it at 0, 0, and the roster panel follows that. So a place the
    // program did not ask for, reported while the window is being taken on, is put back once
    // (where it already is on the screen, which makes Wine learn it again).
    settling_ = false;
    KillTimer(hwnd_, kSettleTimer);
    DeferMove(left_, top_);
    return;
  }
  left_ = place.x;
  top_ = place.y;
  if (positionChanged_) {
    const bool outside = !movingItself_;
    reportingOutsideMove_ = outside;
    auto handler = positionChanged_;
    handler(*this);
    if (outside) reportingOutsideMove_ = false;
  }
}

void Win32Window::Minimize() {
  if (!closed_ && hwnd_ != nullptr) ShowWindow(hwnd_, SW_MINIMIZE);
}

void Win32Window::FollowOwnerMinimized(bool minimized) {
  if (closed_ || hwnd_ == nullptr) return;
  // Windows hides the owned windows of a minimised window itself (they are no longer visible by
  // then, and it shows them again); Wine leaves that to a window manager, and without one, or
  // under one that does not, the roster panel would stay on the desktop alone.
  if (minimized && IsWindowVisible(hwnd_)) {
    hiddenWithOwner_ = true;
    ShowWindow(hwnd_, SW_HIDE);
  } else if (!minimized && hiddenWithOwner_) {
    hiddenWithOwner_ = false;
    Show(SW_SHOWNOACTIVATE);
  }
  system_.Windows().ForOwnedBy(*this, [minimized](Win32Window& owned) { owned.FollowOwnerMinimized(minimized); });
}

void Win32Window::Destroy() {
  if (closed_) return;
  Win32SystemImpl::Busy busy(system_);
  closed_ = true;
  dispatch_.Close();
  drag_.active = false;
  system_.Windows().DestroyOwnedBy(*this);
  if (destroyed_) {
    auto handler = destroyed_;
    handler(*this);
  }
  // Enabled again before the window goes: Windows hands the activation on to the owner only if
  // it takes input by then, else to some other program's window.
  EnableDisabled();
  if (hwnd_ != nullptr) {
    HWND hwnd = std::exchange(hwnd_, nullptr);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    DestroyWindow(hwnd);
  }
  bitmap_.reset();
  system_.Retire(*this);
}

void Win32Window::EnableDisabled() {
  for (HWND window : std::exchange(disabled_, {})) {
    if (IsWindow(window)) EnableWindow(window, TRUE);
  }
}

void Win32Window::SetControlVisible(std::string_view control, bool visible) { dispatch_.SetVisible(control, visible); }

void Win32Window::BeginTitleDrag() {
  if (closed_ || !pressed_) return;
  dispatch_.CancelCapture();
  // The program moves the window itself while it holds the mouse, rather than handing the drag to
  // the system (WM_NCLBUTTONDOWN with HTCAPTION): under Wine a window manager moves the window
  // and Wine reports the new place only at the release (tried with openbox), so the roster panel
  // would stay behind for the whole drag. Each step is a Move, which places the owned windows at
  // once, on Windows and under Wine with or without a window manager.
  drag_ = {true, left_, top_, pressAt_};
  pressed_ = false;
}

void Win32Window::FollowDrag() {
  const POINT now = MessagePoint();
  Move(drag_.left + now.x - drag_.grab.x, drag_.top + now.y - drag_.grab.y);
}

void Win32Window::ReleaseMouse() {
  releasing_ = true;
  if (GetCapture() == hwnd_) ReleaseCapture();
  releasing_ = false;
}

void Win32Window::ShowPointer() {
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(hwnd_, &at);
  SetCursor(system_.Pointer(dispatch_.HandCursorAt(at.x, at.y)));
}

LRESULT CALLBACK Win32Window::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    self->made_ = true;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return self->OnMessage(hwnd, message, wParam, lParam);
}

LRESULT Win32Window::OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Freed at the earliest when this returns, also if a handler below destroys the window.
  Win32SystemImpl::Busy busy(system_);
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  switch (message) {
    case WM_LBUTTONDOWN:
      if (closed_) return 0;
      // Moves and the release come here wherever the pointer goes, until the release.
      SetCapture(hwnd);
      pressed_ = true;
      pressAt_ = MessagePoint();
      lastMouse_ = POINT{x, y};
      dispatch_.LeftPress(x, y);
      return 0;
    case WM_LBUTTONUP:
      if (closed_) return 0;
      if (drag_.active) {
        // The end of a title drag; no control gets this release.
        FollowDrag();
        drag_.active = false;
        ReleaseMouse();
        return 0;
      }
      pressed_ = false;
      // Released before the handlers run: a pop-up that they open starts with a free mouse.
      ReleaseMouse();
      dispatch_.LeftRelease(x, y);
      return 0;
    case WM_MOUSEMOVE:
      if (closed_) return 0;
      if (drag_.active) {
        FollowDrag();
        return 0;
      }
      // Windows (and Wine) repeat the last move when windows appear or go; only real moves count.
      if (lastMouse_ && lastMouse_->x == x && lastMouse_->y == y) return 0;
      lastMouse_ = POINT{x, y};
      dispatch_.Move(x, y);
      return 0;
    case WM_RBUTTONUP:
      if (!closed_) dispatch_.RightRelease(x, y);
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse (a system menu, another program): the press is over.
      if (!releasing_ && !closed_) {
        drag_.active = false;
        pressed_ = false;
        dispatch_.CancelCapture();
      }
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && !closed_) {
        ShowPointer();
        return TRUE;
      }
      break;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE && keyPressed_ && !closed_) {
        auto handler = keyPressed_;
        handler(*this, Key::Escape);
        return 0;
      }
      break;
    case WM_WINDOWPOSCHANGED:
      if (!closed_) OnPlaceChanged(*reinterpret_cast<const WINDOWPOS*>(lParam));
      break;
    case kDeferredMoveMessage:
      if (!closed_ && deferredMove_) {
        const POINT to = *std::exchange(deferredMove_, std::nullopt);
        MoveNow(to.x, to.y);
      }
      return 0;
    case WM_TIMER:
      if (wParam == kSettleTimer) {
        settling_ = false;
        KillTimer(hwnd, kSettleTimer);
        return 0;
      }
      break;
    case WM_SIZE:
      // Minimised and restored by the program, the task bar or a window manager alike.
      if (!closed_ && (wParam == SIZE_MINIMIZED || wParam == SIZE_RESTORED)) {
        const bool minimized = wParam == SIZE_MINIMIZED;
        system_.Windows().ForOwnedBy(*this, [minimized](Win32Window& owned) { owned.FollowOwnerMinimized(minimized); });
      }
      break;
    case WM_CLOSE:
      // Alt+F4, the task bar's close: the same as the program closing the window.
      Destroy();
      return 0;
    case WM_DESTROY:
      // Destroyed from outside (the system ended the thread's windows): the program's side of
      // the close, without destroying it a second time.
      if (!closed_) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        Destroy();
      }
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// --- system ---------------------------------------------------------------------------------

Win32SystemImpl::~Win32SystemImpl() {
  // Windows still open get no events: the program has stopped. Owned ones go first.
  windows_.Clear();
  UnregisterClassW(reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(windowClass_)), ThisModule());
}

void Win32SystemImpl::NoteShown(const Win32Window& window) {
  if (!traceFirstPresent_ || &window != windows_.Main() || !window.HasPicture()) return;
  traceFirstPresent_ = false;
  PrintStartupTrace("first present");
}

void Win32SystemImpl::Retire(Win32Window& window) {
  modals_.erase(std::remove(modals_.begin(), modals_.end(), &window), modals_.end());
  // Wakes the loop that waits for the main window to go.
  if (windows_.Retire(window)) PostMessageW(nullptr, WM_NULL, 0, 0);
}

std::vector<HWND> Win32SystemImpl::DisableAllBut(const Win32Window* keep, bool keepOwned) {
  std::vector<HWND> disabled;
  windows_.ForEachOpen([&](Win32Window& w) {
    if (&w == keep || (keepOwned && keep != nullptr && keep->Holds(w))) return;
    if (w.Handle() == nullptr || !IsWindowEnabled(w.Handle())) return;
    EnableWindow(w.Handle(), FALSE);
    disabled.push_back(w.Handle());
  });
  return disabled;
}

Win32Window* Win32SystemImpl::OpenWindow(const WindowForm& form, bool modal) {
  Win32Window* owner = windows_.Lookup(form.owner);
  Win32Window* window = &windows_.Add(std::make_unique<Win32Window>(*this, form, owner, modal));
  if (window->Handle() == nullptr) {
    window->Abandon();
    return window;
  }
  window->RunCreated();
  if (window->Closed()) return window;
  if (modal) {
    // Nothing else of the program takes input until it closes: its owner, the roster panel, an
    // outer pop-up.
    window->KeepDisabled(DisableAllBut(window, true));
    modals_.push_back(window);
  }
  // A window opened by its owner's created handler (the roster panel) waits until the owner is
  // shown: under Wine, a window manager that takes it on first finds its owner (WM_TRANSIENT_FOR)
  // to be a window it does not manage. Shown after its owner, it also lies above it.
  if (owner == nullptr || owner->Shown()) {
    // A modal pop-up and the main window take the keyboard; the roster panel leaves it where it
    // is (Esc and clicks go to the window they are meant for).
    window->Show(owner == nullptr || modal ? SW_SHOW : SW_SHOWNOACTIVATE);
    NoteShown(*window);
    ShowOwnedBy(*window);
  }
  return window;
}

void Win32SystemImpl::ShowOwnedBy(const Win32Window& owner) {
  windows_.ForOwnedBy(owner, [this](Win32Window& owned) {
    if (owned.Shown()) return;
    owned.Show(SW_SHOWNOACTIVATE);
    ShowOwnedBy(owned);
  });
}

Window* Win32SystemImpl::Open(const WindowForm& form) {
  Busy busy(*this);  // a window that its created handler destroyed is still there to be asked
  Win32Window* window = OpenWindow(form, false);
  return window->Closed() ? nullptr : window;
}

bool Win32SystemImpl::HandleNextMessage() {
  MSG message;
  const BOOL got = GetMessageW(&message, nullptr, 0, 0);
  if (got == 0) {
    PostQuitMessage(static_cast<int>(message.wParam));
    return false;
  }
  if (got < 0) return false;
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return true;
}

bool Win32SystemImpl::OpenModal(const WindowForm& form) {
  Busy busy(*this);  // the window stays allocated while its loop looks at it
  Win32Window* window = OpenWindow(form, true);
  if (!window->Made()) return false;
  // Handlers of every window run inside this loop: they are re-entrant.
  while (!window->Closed()) {
    if (!HandleNextMessage()) {
      window->Destroy();
      break;
    }
  }
  return true;
}

void Win32SystemImpl::Run() {
  while (windows_.Main() != nullptr) {
    if (!HandleNextMessage()) break;
  }
}

Window* Win32SystemImpl::Find(std::string_view name) const { return windows_.Find(name); }

Point Win32SystemImpl::CursorPosition() const {
  POINT at{};
  GetCursorPos(&at);
  return {at.x, at.y};
}

bool Win32SystemImpl::ShowMessage(Window* owner, std::string_view text, std::string_view caption,
                                  MessageButtons buttons) {
  // Over the window the user is looking at: the one given, else the innermost open pop-up (a
  // picker's refusal), else the main window.
  Win32Window* parent = windows_.Lookup(owner);
  if (parent == nullptr && !modals_.empty()) parent = modals_.back();
  if (parent == nullptr) parent = windows_.Main();
  HWND parentHandle = parent != nullptr ? parent->Handle() : nullptr;
  // Modal to the whole program: MessageBoxW disables only its owner (and gives it the
  // activation back at the end); the roster panel and the others are disabled here.
  Busy busy(*this);
  std::vector<HWND> disabled = DisableAllBut(parent, false);
  const UINT type = (buttons == MessageButtons::OkCancel ? MB_OKCANCEL : MB_OK) | MB_ICONINFORMATION;
  const int answer = MessageBoxW(parentHandle, WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(), type);
  for (HWND window : disabled) {
    if (IsWindow(window)) EnableWindow(window, TRUE);
  }
  return buttons == MessageButtons::Ok || answer == IDOK;
}

void Win32SystemImpl::Wait(int milliseconds) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(std::max(0, milliseconds));
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
        return;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return;
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(end - now), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

std::unique_ptr<System> MakeWin32System() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Win32Window::Procedure;
  windowClass.hInstance = ThisModule();
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kWindowClass;
  // Taken from the program's resources when it has one (petsim.exe does); else Windows' own.
  windowClass.hIcon = LoadIconW(ThisModule(), MAKEINTRESOURCEW(1));
  const ATOM atom = RegisterClassExW(&windowClass);
  if (atom == 0) return nullptr;
  return std::make_unique<Win32SystemImpl>(atom);
}

std::uintptr_t NativeWindowHandle(const Window& window) {
  const auto* w = dynamic_cast<const Win32Window*>(&window);
  return w != nullptr && !w->Closed() ? reinterpret_cast<std::uintptr_t>(w->Handle()) : 0;
}

}  // namespace platform
