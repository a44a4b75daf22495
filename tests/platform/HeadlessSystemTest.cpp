/*
 * Exercises the headless window system through its public calls only. Tests build window and
 * control forms with the small helpers below, open them, and then drive them in one of two ways:
 * with Deliver, which handles one input at once and returns whether it succeeded, or with Post
 * plus Run, which queue inputs and replay them in order. Handlers attached to the forms log what
 * they see, and each test checks that log, the Failure text, Find results, and the recorded
 * messages, reports and presented pictures. Many handlers close their own window or open a modal
 * pop-up, so the tests fix the order in which destruction, modal return and later input happen.
 */
#include "platform/headless/HeadlessSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/PixelImage.h"
#include "platform/PngCodec.h"

namespace platform {
namespace {

// Builds a scripted input aimed at a window by name; x and y are pixels relative to that window's
// place, so a window at 143,435 given 5,7 puts the cursor at 148,442.
HeadlessInput At(InputKind kind, std::string window, int x, int y) {
  HeadlessInput input;
  input.kind = kind;
  input.window = std::move(window);
  input.x = x;
  input.y = y;
  return input;
}

// Gives a control only a name and a rectangle; every event starts empty for the test to fill in.
ControlForm Button(std::string name, Rect place) {
  ControlForm c;
  c.name = std::move(name);
  c.place = place;
  return c;
}

// Owner stays null for a top-level window; passing one makes an owned window, which is destroyed
// with its owner.
WindowForm Form(std::string name, int left, int top, int width, int height, Window* owner = nullptr) {
  WindowForm f;
  f.name = std::move(name);
  f.left = left;
  f.top = top;
  f.width = width;
  f.height = height;
  f.owner = owner;
  return f;
}

TEST(HeadlessSystem, WindowClosingItselfFromReleaseGetsNoClickAndIsFreedSafely) {
  HeadlessSystem system;
  std::vector<std::string> log;
  WindowForm form = Form("certify", 0, 0, 100, 100);
  ControlForm b = Button("b", MakeRect(0, 0, 100, 100));
  Window* self = nullptr;
  // The release handler destroys its own window, so the click that would normally follow the
  // release must not run.
  b.events.leftRelease = [&](int, int) {
    log.push_back("release");
    self->Destroy();
    self->Destroy();                                 // a second close does nothing
    log.push_back("after destroy " + self->Name());  // still readable inside the handler
  };
  b.events.click = [&] { log.push_back("click"); };
  form.controls = {b};
  form.destroyed = [&](Window&) { log.push_back("destroyed"); };
  self = system.Open(form);
  ASSERT_NE(self, nullptr);
  ASSERT_TRUE(system.Deliver(At(InputKind::Click, "certify", 5, 5)));
  // destroyed fires inside the first Destroy, before the handler resumes, and click never appears.
  EXPECT_EQ(log, (std::vector<std::string>{"release", "destroyed", "after destroy certify"}));
  EXPECT_EQ(system.Find("certify"), nullptr);
  // Once closed, the name no longer resolves, so Deliver fails and leaves its reason in Failure.
  EXPECT_FALSE(system.Deliver(At(InputKind::Click, "certify", 5, 5)));
  EXPECT_EQ(system.Failure(), "window certify is not open");
}

TEST(HeadlessSystem, PressHandlerThatClosesTheWindowEndsTheClick) {
  HeadlessSystem system;
  int releases = 0;
  WindowForm form = Form("detail", 0, 0, 50, 50);
  ControlForm b = Button("close", MakeRect(0, 0, 50, 50));
  // Closing the window during the press means neither release nor click reaches the control, yet
  // Deliver still returns true.
  b.events.leftPress = [&](int, int) { system.Find("detail")->Destroy(); };
  b.events.leftRelease = [&](int, int) { ++releases; };
  form.controls = {b};
  ASSERT_NE(system.Open(form), nullptr);
  EXPECT_TRUE(system.Deliver(At(InputKind::Click, "detail", 1, 1)));
  EXPECT_EQ(releases, 0);
}

// The main window's click opens a pop-up modally; the pop-up closes itself on a right click.
struct ModalFixture {
  HeadlessSystem system;
  std::vector<std::string> log;
  // Set only once Open returns; the click handler reads it later to make main the pop-up's owner.
  Window* main = nullptr;

  void OpenMain() {
    WindowForm mainForm = Form("main", 100, 50, 920, 620);
    ControlForm open = Button("open", MakeRect(0, 0, 100, 100));
    // OpenModal blocks inside this click handler and keeps replaying queued input until the pop-up
    // is gone, so "returned" is logged only after the pop-up's destroyed callback.
    open.events.click = [this] {
      WindowForm pop = Form("certify", 200, 200, 335, 190, main);
      ControlForm area = Button("area", MakeRect(0, 0, 335, 190));
      // This right release is what ends the modal loop, by destroying the pop-up.
      area.events.rightRelease = [this](int, int) { system.Find("certify")->Destroy(); };
      area.events.mouseMove = [this](int, int) { log.push_back("pop-up move"); };
      pop.controls = {area};
      pop.destroyed = [this](Window&) { log.push_back("pop-up destroyed"); };
      log.push_back("opening");
      // The tests below show false for a refused opening and true otherwise, even when the pop-up
      // is closed because input ran out.
      bool opened = system.OpenModal(pop);
      log.push_back(opened ? "returned" : "refused");
    };
    ControlForm other = Button("other", MakeRect(200, 0, 100, 100));
    other.events.click = [this] { log.push_back("main got input"); };
    mainForm.controls = {open, other};
    main = system.Open(mainForm);
  }
};

TEST(HeadlessSystem, ModalOpeningReturnsOnlyAfterThePopUpIsDestroyed) {
  ModalFixture f;
  f.OpenMain();
  f.system.Post(At(InputKind::Click, "main", 10, 10));
  // This move and the right click are consumed by the modal loop that the first click started.
  f.system.Post(At(InputKind::Move, "certify", 10, 10));
  f.system.Post(At(InputKind::RightClick, "certify", 10, 10));
  // Runs only after OpenModal has returned, and hits the main window's other button at x 210.
  f.system.Post(At(InputKind::Click, "main", 210, 10));
  bool ended = false;
  // Called once the queue runs dry; closing main leaves nothing open when the test ends.
  f.system.SetInputEndHandler([&] {
    ended = true;
    f.main->Destroy();
  });
  f.system.Run();
  EXPECT_TRUE(ended);
  EXPECT_EQ(f.system.Failure(), "");
  EXPECT_EQ(f.log,
            (std::vector<std::string>{"opening", "pop-up move", "pop-up destroyed", "returned", "main got input"}));
}

TEST(HeadlessSystem, OwnerGetsNoInputWhileModalIsOpen) {
  ModalFixture f;
  f.OpenMain();
  // Opens the pop-up modally, so the next input to main arrives while main is blocked.
  f.system.Post(At(InputKind::Click, "main", 10, 10));
  f.system.Post(At(InputKind::Click, "main", 210, 10));  // blocked: ends the run
  f.system.Post(At(InputKind::Move, "certify", 10, 10));
  f.system.SetInputEndHandler([&] { f.main->Destroy(); });
  f.system.Run();
  // The blocked input stops the run with this failure, so the later move to the pop-up is never
  // replayed and "pop-up move" is missing from the log.
  EXPECT_EQ(f.system.Failure(), "window main takes no input while certify is open");
  // The pop-up went with its owner when the run ended; the opening still returned.
  EXPECT_EQ(f.log, (std::vector<std::string>{"opening", "pop-up destroyed", "returned"}));
  // main is gone, so the input-end handler still ran after the failure and took the owned pop-up
  // with it.
  EXPECT_EQ(f.system.Find("main"), nullptr);
}

TEST(HeadlessSystem, ModalLoopAtInputEndWithoutHandlerClosesThePopUp) {
  ModalFixture f;
  f.OpenMain();
  f.system.Post(At(InputKind::Click, "main", 10, 10));
  f.system.Run();  // no input-end handler: the pop-up is closed, then Run returns
  EXPECT_EQ(f.log, (std::vector<std::string>{"opening", "pop-up destroyed", "returned"}));
  // Without a handler, only the pop-up is closed at input end; main stays open.
  EXPECT_NE(f.system.Find("main"), nullptr);
}

TEST(HeadlessSystem, RefusedOpeningFailsOnceWithoutEvents) {
  HeadlessSystem system;
  bool created = false;
  WindowForm form = Form("roster", 0, 0, 10, 10);
  form.created = [&](Window&) { created = true; };
  // A refusal is used up by one opening of that name, which is why the second Open of roster
  // succeeds.
  system.RefuseOpen("roster");
  system.RefuseOpen("species");
  // A refused Open returns null and never runs created.
  EXPECT_EQ(system.Open(form), nullptr);
  EXPECT_FALSE(created);
  EXPECT_FALSE(system.OpenModal(Form("species", 0, 0, 10, 10)));
  EXPECT_NE(system.Open(form), nullptr);
  EXPECT_TRUE(created);
}

TEST(HeadlessSystem, WindowDestroyedInItsCreatedHandlerIsNotReturned) {
  HeadlessSystem system;
  WindowForm form = Form("species", 0, 0, 10, 10);
  form.created = [](Window& w) { w.Destroy(); };
  // A window destroyed inside its own created handler comes back as null rather than as a closed
  // window.
  EXPECT_EQ(system.Open(form), nullptr);
  EXPECT_TRUE(system.OpenModal(form));  // opened and closed at once: returns without input
}

TEST(HeadlessSystem, DestroyingOwnerDestroysOwnedWindowsFirst) {
  HeadlessSystem system;
  std::vector<std::string> log;
  WindowForm mainForm = Form("main", 0, 0, 10, 10);
  mainForm.destroyed = [&](Window&) { log.push_back("main"); };
  Window* main = system.Open(mainForm);
  WindowForm rosterForm = Form("roster", 0, 0, 10, 10, main);
  rosterForm.destroyed = [&](Window&) { log.push_back("roster"); };
  ASSERT_NE(system.Open(rosterForm), nullptr);
  // The owned window's destroyed callback runs before the owner's.
  main->Destroy();
  EXPECT_EQ(log, (std::vector<std::string>{"roster", "main"}));
  EXPECT_EQ(system.Find("roster"), nullptr);
}

TEST(HeadlessSystem, FindReturnsTheLatestOpenWindowOfThatName) {
  HeadlessSystem system;
  Window* first = system.Open(Form("roster", 0, 0, 10, 10));
  Window* second = system.Open(Form("roster", 0, 0, 10, 10));
  // Two open windows may share a name; Find picks the one opened last and falls back to the
  // earlier one once the later one closes.
  EXPECT_EQ(system.Find("roster"), second);
  second->Destroy();
  EXPECT_EQ(system.Find("roster"), first);
}

TEST(HeadlessSystem, MessageBoxesAreRecordedAndAnsweredFromTheQueue) {
  HeadlessSystem system;
  Window* main = system.Open(Form("main", 0, 0, 10, 10));
  system.QueueAnswer(false);
  // An OK box takes no answer from the queue.
  EXPECT_TRUE(system.ShowMessage(main, "数据保存失败！", "信息：", MessageButtons::Ok));
  // The OkCancel box takes the queued false, leaving the queue empty.
  EXPECT_FALSE(system.ShowMessage(main, "确定取消认证吗？", "提示", MessageButtons::OkCancel));
  EXPECT_TRUE(system.ShowMessage(nullptr, "确定取消认证吗？", "提示", MessageButtons::OkCancel));  // empty: OK
  // Every box is recorded in call order, whether or not it took an answer from the queue.
  ASSERT_EQ(system.Messages().size(), 3u);
  const MessageRecord& asked = system.Messages()[1];
  EXPECT_EQ(asked.owner, "main");
  EXPECT_EQ(asked.caption, "提示");
  EXPECT_EQ(asked.text, "确定取消认证吗？");
  EXPECT_EQ(asked.buttons, MessageButtons::OkCancel);
  EXPECT_FALSE(asked.answer);
  // A null owner is recorded as an empty owner name.
  EXPECT_EQ(system.Messages()[2].owner, "");
  EXPECT_TRUE(system.Messages()[2].answer);
}

TEST(HeadlessSystem, ScriptedAnswerReachesTheQuestionAskedByTheNextClick) {
  HeadlessSystem system;
  bool answer = true;
  WindowForm form = Form("main", 0, 0, 100, 100);
  ControlForm b = Button("b", MakeRect(0, 0, 100, 100));
  b.events.click = [&] { answer = system.ShowMessage(nullptr, "q", "提示", MessageButtons::OkCancel); };
  form.controls = {b};
  system.Open(form);
  // An Answer input posted before the click supplies the answer to the question that the click
  // handler asks during the same Run.
  HeadlessInput cancel;
  cancel.kind = InputKind::Answer;
  cancel.ok = false;
  system.Post(cancel);
  system.Post(At(InputKind::Click, "main", 1, 1));
  system.Run();
  EXPECT_FALSE(answer);
}

TEST(HeadlessSystem, PrintsMessagesOnlyWhenAsked) {
  HeadlessSystem system;
  testing::internal::CaptureStdout();
  // Printing is off by default, so this box writes nothing to stdout.
  system.ShowMessage(nullptr, "silent", "信息：", MessageButtons::Ok);
  system.SetPrintMessages(true);
  system.ShowMessage(nullptr, "请添加宠物", "信息：", MessageButtons::Ok);
  // The printed line is "message", the caption, a colon and a space, then the text.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "message 信息：: 请添加宠物\n");
}

// A report asks the window what it shows, records it
// and prints it when printing is on; a window without a report fails the line.
TEST(HeadlessSystem, ReportsAreAskedOfTheWindowRecordedAndPrinted) {
  HeadlessSystem system;
  WindowForm main = Form("main", 0, 0, 100, 100);
  main.controls = {Button("b", MakeRect(0, 0, 100, 100))};
  int asked = 0;
  // Counts how often it is asked, so each text shows which request produced it.
  main.report = [&asked](Window& window) { return window.Name() + " report " + std::to_string(++asked); };
  Window* opened = system.Open(main);
  system.Open(Form("plain", 0, 0, 10, 10));
  testing::internal::CaptureStdout();
  // The first report is recorded but not printed, because printing is still off.
  ASSERT_TRUE(system.Deliver(At(InputKind::Report, "main", 0, 0)));
  system.SetPrintMessages(true);
  ASSERT_TRUE(system.Deliver(At(InputKind::Report, "main", 0, 0)));
  // Only the second report is printed, as "report", the window name, a colon and the text.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "report main: main report 2\n");
  ASSERT_EQ(system.Reports().size(), 2u);
  EXPECT_EQ(system.Reports()[0].window, "main");
  EXPECT_EQ(system.Reports()[0].text, "main report 1");

  // plain has no report callback, so Deliver fails and nothing more is recorded.
  EXPECT_FALSE(system.Deliver(At(InputKind::Report, "plain", 0, 0)));
  EXPECT_EQ(system.Failure(), "window plain has nothing to report");
  EXPECT_EQ(system.Reports().size(), 2u);
  opened->Destroy();
}

TEST(HeadlessSystem, InjectedEventPutsTheCursorAtWindowPlacePlusPixel) {
  HeadlessSystem system;
  Point seen;
  WindowForm form = Form("roster", 143, 435, 410, 200);
  ControlForm b = Button("b", MakeRect(0, 0, 410, 200));
  b.events.leftPress = [&](int, int) { seen = system.CursorPosition(); };
  form.controls = {b};
  system.Open(form);
  ASSERT_TRUE(system.Deliver(At(InputKind::Press, "roster", 5, 7)));
  // 143 + 5 and 435 + 7: the window's place plus the input's pixel.
  EXPECT_EQ(seen, (Point{148, 442}));
  // Outside the window too (a drag that left it), and without any control there.
  ASSERT_TRUE(system.Deliver(At(InputKind::Move, "roster", -20, 300)));
  // 143 - 20 = 123 and 435 + 300 = 735; no clipping to the window or to a control applies.
  EXPECT_EQ(system.CursorPosition(), (Point{123, 735}));
}

TEST(HeadlessSystem, MoveWindowFiresPositionChangedOnlyWhenThePlaceChanges) {
  HeadlessSystem system;
  std::vector<Point> places;
  WindowForm form = Form("main", 10, 20, 920, 620);
  form.positionChanged = [&](Window& w) { places.push_back(Point{w.Left(), w.Top()}); };
  system.Open(form);
  ASSERT_TRUE(system.Deliver(At(InputKind::MoveWindow, "main", 300, 40)));
  // Moving to the place the window already has fires no callback.
  ASSERT_TRUE(system.Deliver(At(InputKind::MoveWindow, "main", 300, 40)));
  EXPECT_EQ(places, (std::vector<Point>{{300, 40}}));
}

TEST(HeadlessSystem, OwnedWindowFollowsOwnerThroughPositionChanged) {
  HeadlessSystem system;
  WindowForm mainForm = Form("main", 0, 0, 920, 620);
  mainForm.positionChanged = [&](Window& w) {
    // The owner's handler keeps the owned window at an offset of 43,385, so moving main to 100,7
    // puts roster at 143,392.
    if (Window* roster = system.Find("roster")) roster->Move(w.Left() + 43, w.Top() + 385);
  };
  Window* main = system.Open(mainForm);
  Window* roster = system.Open(Form("roster", 43, 385, 410, 200, main));
  ASSERT_TRUE(system.Deliver(At(InputKind::MoveWindow, "main", 100, 7)));
  EXPECT_EQ(roster->Left(), 143);
  EXPECT_EQ(roster->Top(), 392);
}

TEST(HeadlessSystem, TitleDragMovesTheWindowWithThePointerUntilRelease) {
  HeadlessSystem system;
  std::vector<std::string> log;
  WindowForm form = Form("main", 100, 100, 920, 620);
  ControlForm strip = Button("透明标签1", MakeRect(0, 0, 920, 56));
  strip.kind = ControlKind::TransparentLabel;
  // Press starts a title drag; until the release, moves shift the window instead of reaching the
  // strip's handlers.
  strip.events.leftPress = [&](int, int) { system.Find("main")->BeginTitleDrag(); };
  strip.events.leftRelease = [&](int, int) { log.push_back("release"); };
  strip.events.mouseMove = [&](int, int) { log.push_back("move"); };
  form.controls = {strip};
  form.positionChanged = [&](Window& w) { log.push_back(std::to_string(w.Left()) + "," + std::to_string(w.Top())); };
  Window* main = system.Open(form);
  system.Deliver(At(InputKind::Press, "main", 10, 10));    // cursor 110,110
  system.Deliver(At(InputKind::Move, "main", 40, 30));     // cursor 140,130: window +30,+20
  system.Deliver(At(InputKind::Release, "main", 10, 10));  // the grabbed pixel stays under the pointer
  system.Deliver(At(InputKind::Move, "main", 20, 20));     // a hover after the drag
  // The drag's move and release never reach the strip, only the hover after it; positionChanged
  // fired once, at 100 + 30, 100 + 20.
  EXPECT_EQ(log, (std::vector<std::string>{"130,120", "move"}));
  EXPECT_EQ(main->Left(), 130);
}

// Each drag step moves the window by the pointer's way; a script repeating it must not carry the
// window's position (and the sums the handlers make of it) toward overflow.
TEST(HeadlessSystem, RepeatedDragsKeepTheWindowOnAnXScreen) {
  HeadlessSystem system;
  WindowForm form = Form("main", 0, 0, 920, 620);
  ControlForm strip = Button("strip", MakeRect(0, 0, 920, 56));
  strip.events.leftPress = [&](int, int) { system.Find("main")->BeginTitleDrag(); };
  form.controls = {strip};
  Window* main = system.Open(form);
  system.Deliver(At(InputKind::Press, "main", 10, 10));
  // Each step puts the pointer far right of the grabbed pixel, so an unbounded window would keep
  // moving right; left settles at kReplayCoordinateLimit.
  for (int i = 0; i < 100; ++i) system.Deliver(At(InputKind::Move, "main", 30000, 10));
  EXPECT_EQ(main->Left(), kReplayCoordinateLimit);
  system.Deliver(At(InputKind::Release, "main", 0, 0));
  // Puts the window at the negative limit before grabbing it near its right edge and dragging
  // left.
  system.Deliver(At(InputKind::MoveWindow, "main", -kReplayCoordinateLimit, -kReplayCoordinateLimit));
  system.Deliver(At(InputKind::Press, "main", 900, 10));
  for (int i = 0; i < 100; ++i) system.Deliver(At(InputKind::Move, "main", -30000, 10));
  EXPECT_EQ(main->Left(), -kReplayCoordinateLimit);
  // Bounding the position records no failure.
  EXPECT_EQ(system.Failure(), "");
}

TEST(HeadlessSystem, MinimizeIsRecorded) {
  HeadlessSystem system;
  Window* main = system.Open(Form("main", 0, 0, 10, 10));
  // Minimize state is looked up by window name.
  EXPECT_FALSE(system.IsMinimized("main"));
  main->Minimize();
  EXPECT_TRUE(system.IsMinimized("main"));
}

TEST(HeadlessSystem, PresentedSurfaceIsACopySavedAsPng) {
  // A random suffix keeps runs from sharing one temporary folder.
  auto dir = std::filesystem::temp_directory_path() / ("petsim-platform-" + std::to_string(std::random_device()()));
  std::filesystem::create_directories(dir);
  HeadlessSystem system;
  Window* w = system.Open(Form("detail", 0, 0, 10, 10));
  PixelImage canvas = PixelImage::Transparent(4, 3);
  canvas.pixels[2 * 4 + 1] = 0x80402010u;  // premultiplied, half transparent
  // Presenting takes the picture's size as the window size, 4 by 3 here instead of the form's 10
  // by 10.
  ASSERT_TRUE(w->Present(canvas.View()));
  EXPECT_EQ(w->Width(), 4);
  EXPECT_EQ(w->Height(), 3);
  canvas.pixels[2 * 4 + 1] = 0u;  // the canvas draws on after presenting
  // The system keeps its own copy, so the canvas change after presenting is not visible in it.
  EXPECT_EQ(system.Presented("detail").Pixel(1, 2), 0x80402010u);

  HeadlessInput shot;
  shot.kind = InputKind::Shot;
  shot.window = "detail";
  // The file name includes a space to check that such paths are written as given.
  shot.file = (dir / "shot one.png").string();
  ASSERT_TRUE(system.Deliver(shot));
  const PixelImage read = ReadPngFile(shot.file);
  ASSERT_FALSE(read.Empty());
  EXPECT_EQ(read.width, 4);
  // Reading the PNG back gives the premultiplied value exactly, and untouched pixels stay zero.
  EXPECT_EQ(read.View().Pixel(1, 2), 0x80402010u);
  EXPECT_EQ(read.View().Pixel(0, 0), 0u);

  shot.file = (dir / "no such folder" / "x.png").string();
  // The folder does not exist, so writing fails and Failure says so.
  EXPECT_FALSE(system.Deliver(shot));
  EXPECT_NE(system.Failure().find("cannot write"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(HeadlessSystem, ShotsFailWhenTheLaunchFolderCannotBeOpened) {
  HeadlessSystem system;
  // A folder that cannot be opened leaves shots nowhere to write: later shots fail instead of
  // landing in the current directory.
  EXPECT_FALSE(system.SetShotFolder("/nonexistent/petsim"));
  Window* w = system.Open(Form("main", 0, 0, 10, 10));
  w->Present(PixelImage::Transparent(3, 2).View());
  HeadlessInput shot;
  shot.kind = InputKind::Shot;
  shot.window = "main";
  shot.file = "anywhere.png";
  EXPECT_FALSE(system.Deliver(shot));
  EXPECT_EQ(system.Failure(), "cannot write anywhere.png (no folder to write in)");
  // Nothing was written to the working directory either.
  EXPECT_FALSE(std::filesystem::exists("anywhere.png"));
}

TEST(HeadlessSystem, ShotOfWindowThatPresentedNothingFails) {
  HeadlessSystem system;
  system.Open(Form("main", 0, 0, 10, 10));
  HeadlessInput shot;
  shot.kind = InputKind::Shot;
  shot.window = "main";
  shot.file = "never.png";
  // line and text name the script line, and Failure puts them in front of the reason.
  shot.line = 4;
  shot.text = "shot main never.png";
  EXPECT_FALSE(system.Deliver(shot));
  EXPECT_EQ(system.Failure(), "replay line 4 `shot main never.png`: window main has presented nothing");
  EXPECT_FALSE(std::filesystem::exists("never.png"));
}

TEST(HeadlessSystem, PresentRefusesAnEmptyPicture) {
  HeadlessSystem system;
  Window* w = system.Open(Form("main", 0, 0, 10, 10));
  // A default view and a zero-width picture are both refused.
  EXPECT_FALSE(w->Present(SurfaceView{}));
  EXPECT_FALSE(w->Present(PixelImage::Transparent(0, 5).View()));
  // After the refusals there is still no presented picture for the window.
  EXPECT_TRUE(system.Presented("main").Empty());
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A key goes to the window named, its handler may close it; a window blocked by a modal one
// takes no key, and a window without a key handler lets it pass.
TEST(HeadlessSystem, KeyPressReachesTheWindowsHandler) {
  HeadlessSystem system;
  std::vector<std::string> log;
  WindowForm main = Form("main", 0, 0, 300, 200);
  WindowForm pop = Form("pop", 50, 50, 100, 80);
  // Any key closes the pop-up; the log notes only whether it was Escape.
  pop.keyPressed = [&](Window& w, Key key) {
    log.push_back(key == Key::Escape ? "pop escape" : "pop other");
    w.Destroy();
  };
  main.controls.push_back(Button("all", MakeRect(0, 0, 300, 200)));
  main.controls.back().events.click = [&] {
    // The owner is set at click time, because main only exists once Open has returned.
    pop.owner = system.Find("main");
    system.OpenModal(pop);
    log.push_back("modal returned");
  };
  ASSERT_NE(system.Open(main), nullptr);
  HeadlessInput key;
  key.kind = InputKind::KeyPress;
  key.key = Key::Escape;
  key.window = "main";
  system.Post(key);  // no handler: nothing happens
  system.Post(At(InputKind::Click, "main", 10, 10));
  key.window = "pop";
  // Reaches the pop-up while the modal loop runs, closing it and letting OpenModal return.
  system.Post(key);
  key.window = "main";
  // With the pop-up gone, main takes keys again; it has no key handler, so nothing is logged and
  // no failure is recorded.
  system.Post(key);
  system.SetInputEndHandler([&] { system.Find("main")->Destroy(); });
  system.Run();
  EXPECT_EQ(system.Failure(), "");
  EXPECT_EQ(log, (std::vector<std::string>{"pop escape", "modal returned"}));

  // While the pop-up is open, its owner takes no key.
  HeadlessSystem blocked;
  // Clearing the click keeps this system from opening the pop-up itself, so the test opens it
  // directly below.
  main.controls.back().events.click = nullptr;
  ASSERT_NE(blocked.Open(main), nullptr);
  pop.owner = blocked.Find("main");
  blocked.Post(key);  // to main while pop is open
  // OpenModal replays the posted key while pop is open; the key to main fails the run, and
  // OpenModal still returns true once the pop-up is closed.
  EXPECT_TRUE(blocked.OpenModal(pop));
  EXPECT_EQ(blocked.Failure(), "window main takes no input while pop is open");
}

}  // namespace
}  // namespace platform
