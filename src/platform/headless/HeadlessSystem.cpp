#include "platform/headless/HeadlessSystem.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/ControlDispatch.h"
#include "platform/PixelImage.h"
#include "platform/PngCodec.h"

namespace platform {

class HeadlessWindow final : public Window {
public:
  // The owner is whatever windows_.Lookup returned for form.owner; width and height start from the
  // form and later follow each presented picture.
  HeadlessWindow(HeadlessSystem& system, const WindowForm& form, HeadlessWindow* owner)
      : system_(system),
        name_(form.name),
        left_(form.left),
        top_(form.top),
        width_(form.width),
        height_(form.height),
        owner_(owner),
        dispatch_(form.controls),
        created_(form.created),
        positionChanged_(form.positionChanged),
        destroyed_(form.destroyed),
        keyPressed_(form.keyPressed),
        report_(form.report) {}

  const std::string& Name() const override { return name_; }
  const HeadlessWindow* Owner() const { return owner_; }
  bool Closed() const { return closed_; }

  // A closed window or an empty picture is refused and the earlier copy stays. Otherwise the
  // window takes the picture's size, so a 300x200 picture makes Width() 300.
  bool Present(const SurfaceView& picture) override {
    if (closed_ || picture.Empty()) return false;
    presented_ = PixelImage::CopyOf(picture);
    width_ = presented_.width;
    height_ = presented_.height;
    return true;
  }

  int Left() const override { return left_; }
  int Top() const override { return top_; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }

  void Move(int left, int top) override {
    // Like an X server, which keeps positions in 16 bits: repeated drags cannot push a window
    // (and every sum of positions the handlers make) toward overflow.
    left = std::clamp(left, -kReplayCoordinateLimit, kReplayCoordinateLimit);
    top = std::clamp(top, -kReplayCoordinateLimit, kReplayCoordinateLimit);
    // The comparison uses the clamped values, so a move to x 40000 on a window already at 32767
    // changes nothing and runs no handler.
    if (closed_ || (left == left_ && top == top_)) return;
    left_ = left;
    top_ = top;
    if (positionChanged_) {
      // The handler runs from a local copy, so the call does not rely on positionChanged_ staying
      // unchanged while it runs.
      auto handler = positionChanged_;
      handler(*this);
    }
  }

  void Minimize() override { minimized_ = true; }

  // closed_ is set first so a nested Destroy returns at once. Owned windows go before this
  // window's destroyed handler runs, and Retire comes last so a drag of this window is dropped.
  void Destroy() override {
    if (closed_) return;
    closed_ = true;
    dispatch_.Close();
    system_.windows_.DestroyOwnedBy(*this);
    if (destroyed_) {
      auto handler = destroyed_;
      handler(*this);
    }
    system_.Retire(*this);
  }

  void SetControlVisible(std::string_view control, bool visible) override { dispatch_.SetVisible(control, visible); }

  // Cancelling capture keeps the controls from seeing the rest of this press. StartDrag notes the
  // cursor and position that later Move inputs measure from.
  void BeginTitleDrag() override {
    if (closed_) return;
    dispatch_.CancelCapture();
    system_.StartDrag(*this);
  }

  bool closed_ = false;
  bool minimized_ = false;
  HeadlessSystem& system_;
  std::string name_;
  int left_, top_, width_, height_;
  HeadlessWindow* owner_;
  ControlDispatch dispatch_;
  std::function<void(Window&)> created_, positionChanged_, destroyed_;
  std::function<void(Window&, Key)> keyPressed_;
  std::function<std::string(Window&)> report_;
  PixelImage presented_;
};

HeadlessSystem::HeadlessSystem() = default;

HeadlessSystem::~HeadlessSystem() {
  // Windows still open at the end get no events: the program has already stopped.
  windows_.Clear();
}

// A refused name is used up once: its first entry is erased and nullptr returned, so the next open
// of that name succeeds. The created handler runs before the caller sees the window and may close
// it.
HeadlessWindow* HeadlessSystem::OpenWindow(const WindowForm& form) {
  auto refused = std::find(refused_.begin(), refused_.end(), form.name);
  if (refused != refused_.end()) {
    refused_.erase(refused);
    return nullptr;
  }
  HeadlessWindow* window = &windows_.Add(std::make_unique<HeadlessWindow>(*this, form, windows_.Lookup(form.owner)));
  if (window->created_) {
    auto handler = window->created_;
    handler(*window);
  }
  return window;
}

Window* HeadlessSystem::Open(const WindowForm& form) {
  HandlerScope scope(windows_);  // a window that its created handler destroyed is still there to be asked
  HeadlessWindow* window = OpenWindow(form);
  // Callers get nullptr both for a refused window and for one its created handler already closed.
  if (window == nullptr || window->closed_) return nullptr;
  return window;
}

// The loop steps inputs until the window closes. When the queue runs dry, the input-end handler
// runs once and the window is destroyed, so the loop always ends. It returns true even then.
bool HeadlessSystem::OpenModal(const WindowForm& form) {
  HandlerScope scope(windows_);  // the window stays allocated while its loop looks at it
  HeadlessWindow* window = OpenWindow(form);
  if (window == nullptr) return false;
  modals_.push_back(window);
  while (!window->closed_) {
    if (!Step()) {
      InputEnded();
      window->Destroy();
    }
  }
  // Modals nest, so only this window's entry is removed and any outer modal becomes the top again.
  modals_.erase(std::find(modals_.begin(), modals_.end(), window));
  return true;
}

void HeadlessSystem::Run() {
  // Between inputs no handler runs, so each Deliver frees the windows closed meanwhile.
  while (windows_.Main() != nullptr) {
    if (!Step()) {
      InputEnded();
      break;
    }
  }
  if (!queue_.empty()) Fail(queue_.front(), "the main window has already closed");
}

bool HeadlessSystem::Step() {
  if (queue_.empty()) return false;
  HeadlessInput input = std::move(queue_.front());
  queue_.pop_front();
  Deliver(input);
  return true;
}

// The input-end handler runs at most once in the system's life, though both Run and modal loops
// may reach this point.
void HeadlessSystem::InputEnded() {
  if (inputEndRan_) return;
  inputEndRan_ = true;
  if (inputEnd_) {
    HandlerScope scope(windows_);
    auto handler = inputEnd_;
    handler();
  }
}

Window* HeadlessSystem::Find(std::string_view name) const { return windows_.Find(name); }

Point HeadlessSystem::CursorPosition() const { return cursor_; }

bool HeadlessSystem::ShowMessage(Window* owner, std::string_view text, std::string_view caption,
                                 MessageButtons buttons) {
  MessageRecord record;
  record.owner = owner != nullptr ? owner->Name() : std::string();
  record.caption = caption;
  record.text = text;
  record.buttons = buttons;
  // Only an OK/Cancel box uses a queued answer. Other boxes, or an empty answer queue, leave the
  // record's own default answer.
  if (buttons == MessageButtons::OkCancel && !answers_.empty()) {
    record.answer = answers_.front();
    answers_.pop_front();
  }
  if (printMessages_) {
    std::printf("message %s: %s\n", record.caption.c_str(), record.text.c_str());
    std::fflush(stdout);
  }
  messages_.push_back(record);
  return record.answer;
}

// No real time passes headlessly, so waiting is a no-op.
void HeadlessSystem::Wait(int) {}

void HeadlessSystem::Post(HeadlessInput input) { queue_.push_back(std::move(input)); }

void HeadlessSystem::SetInputEndHandler(std::function<void()> handler) { inputEnd_ = std::move(handler); }

void HeadlessSystem::QueueAnswer(bool ok) { answers_.push_back(ok); }

// The owner chain is walked upward. A box owned by the top modal reaches it and takes input, while
// the main window never reaches it and is blocked.
bool HeadlessSystem::Blocked(const HeadlessWindow& window) const {
  if (modals_.empty()) return false;
  // The top modal window and what it owns (a box, another pop-up) take input; nothing else.
  for (const HeadlessWindow* w = &window; w != nullptr; w = w->owner_) {
    if (w == modals_.back()) return false;
  }
  return true;
}

// Only the first failure message is kept. Clearing the queue makes the next Step return false, and
// returning false lets callers write return Fail(...).
bool HeadlessSystem::Fail(const HeadlessInput& input, const std::string& why) {
  std::string message =
      input.line > 0 ? "replay line " + std::to_string(input.line) + " `" + input.text + "`: " + why : why;
  if (failure_.empty()) failure_ = message;
  queue_.clear();
  return false;
}

// Answer needs no window. MoveWindow, Shot and Report skip the modal check, while key and pointer
// inputs come after it.
bool HeadlessSystem::Deliver(const HeadlessInput& input) {
  if (input.kind == InputKind::Answer) {
    answers_.push_back(input.ok);
    return true;
  }
  HeadlessWindow* window = windows_.Find(input.window);
  if (window == nullptr) return Fail(input, "window " + input.window + " is not open");
  HandlerScope scope(windows_);
  if (input.kind == InputKind::MoveWindow) {
    window->Move(input.x, input.y);
    return true;
  }
  if (input.kind == InputKind::Shot) {
    if (window->presented_.Empty()) return Fail(input, "window " + input.window + " has presented nothing");
    // Without a shot folder the file name is written as given. With one, the PNG goes through
    // shotFolder_, whose non-empty result is the reason for failing.
    if (!shotsConfined_) {
      if (!SavePresented(input.window, input.file)) return Fail(input, "cannot write " + input.file);
      return true;
    }
    const std::vector<std::uint8_t> png = EncodePng(window->presented_.View());
    const std::string why = png.empty() ? "the picture could not be encoded" : shotFolder_.Write(input.file, png);
    if (!why.empty()) return Fail(input, "cannot write " + input.file + " (" + why + ")");
    return true;
  }
  if (input.kind == InputKind::Report) {
    // Like a screenshot, a report only looks: a modal window does not keep it from being read.
    if (!window->report_) return Fail(input, "window " + input.window + " has nothing to report");
    auto report = window->report_;
    ReportRecord record{input.window, report(*window)};
    if (printMessages_) {
      std::printf("report %s: %s\n", record.window.c_str(), record.text.c_str());
      std::fflush(stdout);
    }
    reports_.push_back(std::move(record));
    return true;
  }
  if (Blocked(*window)) {
    return Fail(input, "window " + input.window + " takes no input while " + modals_.back()->name_ + " is open");
  }
  if (input.kind == InputKind::KeyPress) {
    // The keyboard goes to the window named; the pointer stays where it is.
    if (window->keyPressed_) {
      auto handler = window->keyPressed_;
      handler(*window, input.key);
    }
    return true;
  }
  // Input coordinates are window pixels. A window at (100, 50) given (10, 20) puts the cursor at
  // screen (110, 70).
  cursor_ = Point{window->left_ + input.x, window->top_ + input.y};
  ControlDispatch& dispatch = window->dispatch_;
  bool press = input.kind == InputKind::Press || input.kind == InputKind::Click;
  bool release = input.kind == InputKind::Release || input.kind == InputKind::Click;
  if (press) {
    // A new press always ends any title drag still in progress.
    drag_.window = nullptr;
    dispatch.LeftPress(input.x, input.y);
  }
  if (input.kind == InputKind::Move) {
    if (drag_.window != nullptr) {
      // The window manager has the pointer: the window follows it, the controls see nothing.
      drag_.window->Move(drag_.left + cursor_.x - drag_.grab.x, drag_.top + cursor_.y - drag_.grab.y);
    } else {
      dispatch.Move(input.x, input.y);
    }
  }
  // A release ends a drag without telling the controls. It is also skipped when the press of a
  // Click closed the window.
  if (release) {
    if (drag_.window != nullptr) {
      drag_.window = nullptr;
    } else if (!window->closed_) {
      dispatch.LeftRelease(input.x, input.y);
    }
  }
  // A right click reaches the controls only as a release, with no press first.
  if (input.kind == InputKind::RightClick) dispatch.RightRelease(input.x, input.y);
  return true;
}

void HeadlessSystem::StartDrag(HeadlessWindow& window) {
  drag_.window = &window;
  drag_.grab = cursor_;
  drag_.left = window.left_;
  drag_.top = window.top_;
}

// Clearing the drag keeps later Move inputs from moving a window that has been retired.
void HeadlessSystem::Retire(HeadlessWindow& window) {
  if (drag_.window == &window) drag_.window = nullptr;
  windows_.Retire(window);
}

SurfaceView HeadlessSystem::Presented(std::string_view name) const {
  HeadlessWindow* window = windows_.Find(name);
  return window != nullptr ? window->presented_.View() : SurfaceView{};
}

// This is false when no window has the name, nothing was presented, or the file write fails.
bool HeadlessSystem::SavePresented(std::string_view name, const std::string& file) {
  const SurfaceView picture = Presented(name);
  return !picture.Empty() && WritePngFile(picture, file);
}

// Shots are confined from this point on even when Open fails.
bool HeadlessSystem::SetShotFolder(const std::string& folder) {
  shotsConfined_ = true;
  return shotFolder_.Open(folder);
}

bool HeadlessSystem::IsMinimized(std::string_view name) const {
  HeadlessWindow* window = windows_.Find(name);
  return window != nullptr && window->minimized_;
}

std::unique_ptr<HeadlessSystem> MakeHeadlessSystem() { return std::make_unique<HeadlessSystem>(); }

}  // namespace platform
