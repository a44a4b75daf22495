#include "app/HeadlessRun.h"

#include <filesystem>
#include <utility>

#include "core/Utf8Path.h"
#include "platform/headless/HeadlessSystem.h"
#include "platform/headless/ReplayScript.h"

namespace {

std::string FromLaunchFolder(const CommandLine& line, const std::string& file) {
  const std::filesystem::path path = PathFromUtf8(file);
  if (path.is_absolute() || line.launchFolder.empty()) return file;
  return Utf8FromPath(PathFromUtf8(line.launchFolder) / path);
}

class ReplayRun final : public HeadlessRun {
public:
  explicit ReplayRun(std::unique_ptr<platform::HeadlessSystem> system) : system_(std::move(system)) {}

  platform::System& System() override { return *system_; }
  void SetInputEndHandler(std::function<void()> handler) override { system_->SetInputEndHandler(std::move(handler)); }
  std::string Failure() const override { return system_->Failure(); }

  platform::HeadlessSystem& Headless() { return *system_; }

private:
  std::unique_ptr<platform::HeadlessSystem> system_;
};

}  // namespace

HeadlessStart StartHeadlessRun(const CommandLine& line) {
  auto run = std::make_unique<ReplayRun>(platform::MakeHeadlessSystem());
  platform::HeadlessSystem& headless = run->Headless();
  if (!line.replayScript.empty()) {
    // Script and screenshot names are the user's, relative to where petsim was started, not
    // to the data folder the program works in.
    platform::ReplayScript script = platform::LoadReplayScript(FromLaunchFolder(line, line.replayScript));
    if (!script.error.empty()) return {nullptr, script.error};
    // A script may come from someone else: its screenshots stay below the launch folder.
    headless.SetShotFolder(line.launchFolder);
    for (platform::HeadlessInput& input : script.inputs) headless.Post(std::move(input));
  }
  // A replay's reader sees every box as one line.
  headless.SetPrintMessages(true);
  return {std::move(run), {}};
}
