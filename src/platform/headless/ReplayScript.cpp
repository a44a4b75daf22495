/*
 * Turns replay script text into a list of headless inputs, one per meaningful line.
 * ParseReplayScript splits the text on '\n', trims each line, skips blanks and '#' comments, and
 * hands the rest to ParseLine, which takes words off the front with NextWord and fills the input's
 * kind and fields according to the verb. The first line ParseLine rejects throws away every input
 * parsed so far and leaves only an error naming that line.
 */
#include "platform/headless/ReplayScript.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <utility>

#include "platform/headless/ShotFolder.h"

namespace platform {
namespace {

// '\n' is not listed because lines are already split on it; '\r' is, so a script with CRLF line
// ends trims cleanly.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Splits off the next word; `rest` keeps what follows it, trimmed.
std::string_view NextWord(std::string_view& rest) {
  // On an empty `rest` the word comes back empty, which every caller treats as a missing argument.
  std::size_t end = 0;
  while (end < rest.size() && !IsSpace(rest[end])) ++end;
  std::string_view word = rest.substr(0, end);
  rest = Trim(rest.substr(end));
  return word;
}

bool ParseInt(std::string_view word, int& value) {
  if (word.empty()) return false;
  // from_chars takes a leading '-' but not '+', and an out-of-range number sets ec, so it fails;
  // the end check refuses trailing text, e.g. "12px" stops at 'p' and returns false.
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

struct Verb {
  std::string_view word;
  InputKind kind;
};

// Every verb here takes the same `WINDOW X Y` arguments, so one loop below parses them all.
constexpr Verb kPointVerbs[] = {
    {"press", InputKind::Press}, {"release", InputKind::Release},   {"move", InputKind::Move},
    {"click", InputKind::Click}, {"rclick", InputKind::RightClick}, {"movewin", InputKind::MoveWindow},
};

bool EndsWithPng(std::string_view file) {
  constexpr std::string_view kSuffix = ".png";
  // "<=" refuses a bare ".png" with no name before it; the compare below ignores case, so
  // "Shot.PNG" passes.
  if (file.size() <= kSuffix.size()) return false;
  std::string_view tail = file.substr(file.size() - kSuffix.size());
  for (std::size_t i = 0; i < kSuffix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(tail[i])) != kSuffix[i]) return false;
  }
  return true;
}

// Empty when the line was understood, otherwise why not.
std::string ParseLine(std::string_view line, HeadlessInput& input) {
  std::string_view rest = line;
  std::string_view verb = NextWord(rest);
  if (verb == "answer") {
    std::string_view word = NextWord(rest);
    if (!rest.empty() || (word != "ok" && word != "cancel")) return "expected `answer ok` or `answer cancel`";
    input.kind = InputKind::Answer;
    input.ok = word == "ok";
    return {};
  }
  if (verb == "key") {
    input.kind = InputKind::KeyPress;
    input.window = NextWord(rest);
    std::string_view key = NextWord(rest);
    if (input.window.empty() || key != "Escape" || !rest.empty()) return "expected `key WINDOW Escape`";
    input.key = Key::Escape;
    return {};
  }
  if (verb == "report") {
    input.kind = InputKind::Report;
    input.window = NextWord(rest);
    if (input.window.empty() || !rest.empty()) return "expected `report WINDOW`";
    return {};
  }
  if (verb == "shot") {
    input.kind = InputKind::Shot;
    input.window = NextWord(rest);
    // `rest` is already trimmed, so trailing spaces are not part of the name.
    input.file = rest;  // the rest of the line, so that names may hold spaces
    if (input.window.empty() || input.file.empty()) return "expected `shot WINDOW FILE`";
    // A screenshot name from a script someone else wrote must not reach outside the folder
    // petsim was started in. (Links are refused when the file is written.)
    std::string why;
    // Checked here so that a bad path stops the whole script before any input is carried out.
    if (ShotPathParts(input.file, why).empty()) {
      return "`shot` writes only below the folder petsim was started in: FILE must be a relative "
             "path without `..`, \\ or :";
    }
    // Only pictures: a script from someone else must not be able to replace a user's dot file
    // or document that happens to lie in the start folder.
    if (!EndsWithPng(input.file)) return "`shot` writes PNG pictures only: FILE must end in .png";
    return {};
  }
  for (const Verb& v : kPointVerbs) {
    if (verb != v.word) continue;
    input.kind = v.kind;
    input.window = NextWord(rest);
    std::string_view x = NextWord(rest);
    std::string_view y = NextWord(rest);
    if (input.window.empty() || !ParseInt(x, input.x) || !ParseInt(y, input.y) || !rest.empty()) {
      return "expected `" + std::string(v.word) + " WINDOW X Y` with whole numbers";
    }
    // The range is checked after parsing, so any value that fits in an int is read first and then
    // refused with this message.
    const auto outside = [](int v) { return v < -kReplayCoordinateLimit || v > kReplayCoordinateLimit; };
    if (outside(input.x) || outside(input.y)) {
      return "X and Y must lie between -" + std::to_string(kReplayCoordinateLimit) + " and " +
             std::to_string(kReplayCoordinateLimit);
    }
    return {};
  }
  return "unknown command `" + std::string(verb) + "`";
}

}  // namespace

ReplayScript ParseReplayScript(std::string_view text) {
  ReplayScript script;
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    // Without a final '\n' the last piece is the last line; a final '\n' empties `text` and ends
    // the loop with no extra blank line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before blanks and comments are skipped, so the number in an error matches the line
    // in the file.
    ++number;
    std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    HeadlessInput input;
    input.line = number;
    input.text = line;
    std::string why = ParseLine(line, input);
    if (!why.empty()) {
      // Cleared so a caller never carries out the first part of a broken script.
      script.inputs.clear();
      script.error = "replay line " + std::to_string(number) + " `" + std::string(line) + "`: " + why;
      return script;
    }
    script.inputs.push_back(std::move(input));
  }
  return script;
}

}  // namespace platform
