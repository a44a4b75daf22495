/*
 * Tests WindowTable with a minimal window whose Destroy follows the order a backend's does: mark
 * itself closed, destroy the windows it owns, log its name, then Retire. The tests cover four
 * rules. Only the first window ever added is Main. Find returns the most recently added open
 * window of a name. Lookup yields null for a retired pointer. A retired window's memory is freed
 * only when the outermost HandlerScope ends, or the next scope if none was open.
 */
#include "platform/WindowTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

// A window that only keeps the table's books: its Destroy does what a backend's does.
class TableTestWindow final : public Window {
public:
  // Keeps references to the fixture's log and its freed flag, so both must outlive the window. The
  // table owns the window once it is added.
  TableTestWindow(WindowTable<TableTestWindow>& table, std::string name, TableTestWindow* owner,
                  std::vector<std::string>& log, bool& freed)
      : table_(table), name_(std::move(name)), owner_(owner), log_(log), freed_(freed) {}
  ~TableTestWindow() override { freed_ = true; }

  const std::string& Name() const override { return name_; }
  const TableTestWindow* Owner() const { return owner_; }
  bool Closed() const { return closed_; }
  bool Present(const SurfaceView&) override { return false; }
  int Left() const override { return 0; }
  int Top() const override { return 0; }
  int Width() const override { return 0; }
  int Height() const override { return 0; }
  void Move(int, int) override {}
  void Minimize() override {}
  // The closed_ guard makes any second Destroy do nothing. Because owned windows are destroyed
  // before the name is logged, the log lists children before parents, depth first.
  void Destroy() override {
    if (closed_) return;
    closed_ = true;
    table_.DestroyOwnedBy(*this);
    log_.push_back(name_);
    table_.Retire(*this);
  }
  void SetControlVisible(std::string_view, bool) override {}
  void BeginTitleDrag() override {}

private:
  WindowTable<TableTestWindow>& table_;
  std::string name_;
  TableTestWindow* owner_;
  std::vector<std::string>& log_;
  bool& freed_;
  bool closed_ = false;
};

class WindowTableTest : public testing::Test {
protected:
  TableTestWindow& Open(const std::string& name, TableTestWindow* owner = nullptr) {
    // Each flag lives on the heap so its address stays put as freed_ grows. freed_[i] belongs to
    // the i-th window opened.
    freed_.push_back(std::make_unique<bool>(false));
    return table.Add(std::make_unique<TableTestWindow>(table, name, owner, destroyed, *freed_.back()));
  }
  bool Freed(std::size_t opening) const { return *freed_[opening]; }

  std::vector<std::string> destroyed;
  std::vector<std::unique_ptr<bool>> freed_;
  WindowTable<TableTestWindow> table;
};

TEST_F(WindowTableTest, FirstWindowIsMainAndNamesFindTheLastOpenOne) {
  TableTestWindow& main = Open("main");
  TableTestWindow& first = Open("picker", &main);
  TableTestWindow& second = Open("picker", &main);
  EXPECT_EQ(table.Main(), &main);
  EXPECT_EQ(table.Find("picker"), &second);
  EXPECT_EQ(table.Lookup(&first), &first);
  EXPECT_EQ(table.Lookup(nullptr), nullptr);
  {
    // Inside a scope, Lookup and Find stop seeing the destroyed window at once, even though its
    // memory is still held.
    WindowTable<TableTestWindow>::HandlerScope scope(table);
    second.Destroy();
    EXPECT_EQ(table.Find("picker"), &first);
    EXPECT_EQ(table.Lookup(&second), nullptr);
  }
  TableTestWindow& later = Open("other");
  EXPECT_EQ(table.Main(), &main);  // only the first window ever opened is the main one
  {
    WindowTable<TableTestWindow>::HandlerScope scope(table);
    main.Destroy();
  }
  EXPECT_EQ(table.Main(), nullptr);
  EXPECT_EQ(table.Lookup(&later), &later);
}

TEST_F(WindowTableTest, OwnedWindowsAreDestroyedBeforeTheirOwner) {
  TableTestWindow& main = Open("main");
  TableTestWindow& roster = Open("roster", &main);
  Open("picker", &roster);
  Open("box", &main);
  WindowTable<TableTestWindow>::HandlerScope scope(table);
  main.Destroy();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"picker", "roster", "box", "main"}));
}

// Trace: the popup is not freed when the inner scope ends, only when the outer one does. Main,
// destroyed with no scope open, stays allocated until the empty scope that follows ends.
TEST_F(WindowTableTest, AClosedWindowIsFreedOnlyWhenTheLastHandlerEnds) {
  TableTestWindow& main = Open("main");
  TableTestWindow& popup = Open("popup", &main);
  {
    WindowTable<TableTestWindow>::HandlerScope outer(table);
    {
      WindowTable<TableTestWindow>::HandlerScope inner(table);
      popup.Destroy();
    }
    EXPECT_FALSE(Freed(1)) << "an outer handler may still be inside the window";
  }
  EXPECT_TRUE(Freed(1));
  EXPECT_FALSE(Freed(0));
  main.Destroy();  // outside any handler: kept until the next one ends
  EXPECT_FALSE(Freed(0));
  { WindowTable<TableTestWindow>::HandlerScope next(table); }
  EXPECT_TRUE(Freed(0));
}

// Calling Retire directly, without Destroy, returns true only for the main window, and then Main
// becomes null.
TEST_F(WindowTableTest, RetireSaysWhetherItWasTheMainWindow) {
  TableTestWindow& main = Open("main");
  TableTestWindow& other = Open("other");
  EXPECT_FALSE(table.Retire(other));
  EXPECT_TRUE(table.Retire(main));
  EXPECT_EQ(table.Main(), nullptr);
}

}  // namespace
}  // namespace platform
