/*
 * Holds a Gaussian log in a shared buffer behind a pointer to State, so moves are cheap. Readers
 * that took content() keep their text across a reload. Loading from a file or a string sets the
 * buffer and judges validity by whether the text holds "Gaussian". The line index and the
 * per-pattern search cache are built lazily, and resetContent drops them before a string load.
 * Searches run a SubstringFinder over the whole text and map each hit offset to its line through
 * the line index.
 */
#include "gaussian/gaussian_log_file.h"

#include <unordered_map>
#include <utility>

#include "gaussian/line_index.h"
#include "log/library_logger.h"
#include "logtext/log_buffer.h"
#include "logtext/substring_finder.h"

namespace nodara {

struct GaussianLogFile::State {
  std::string path;
  /// Shared with readers that must keep the text they read.
  std::shared_ptr<const LogBuffer> buffer = std::make_shared<LogBuffer>();
  /// Built on the first question about line numbers.
  std::optional<LineIndex> index;
  bool valid = false;
  std::unordered_map<std::string, std::vector<std::uint64_t>> searchCache;
};

GaussianLogFile::GaussianLogFile() : state_(std::make_unique<State>()) {}

GaussianLogFile::GaussianLogFile(const std::string& path) : GaussianLogFile() {
  state_->path = path;
  // Loads into a new buffer first: on failure the empty buffer from the delegated constructor
  // stays, valid stays false, and only the error is logged.
  auto buffer = std::make_shared<LogBuffer>();
  if (!buffer->loadFile(path)) {
    quor::libraryError("无法打开文件: " + path);
    return;
  }
  state_->buffer = std::move(buffer);
  judgeValidity();
  warnUnlessValid();
}

void GaussianLogFile::warnUnlessValid() {
  if (!state_->valid) {
    quor::libraryWarning("文件可能不是有效的Gaussian输出: " + state_->path);
  }
}

GaussianLogFile::~GaussianLogFile() = default;
GaussianLogFile::GaussianLogFile(GaussianLogFile&&) noexcept = default;
GaussianLogFile& GaussianLogFile::operator=(GaussianLogFile&&) noexcept =
    default;

void GaussianLogFile::loadFromString(std::string content) {
  // Clears the cache and index first, since both describe the old text; a reader holding the old
  // buffer keeps it alive.
  resetContent();
  state_->buffer = std::make_shared<LogBuffer>(std::move(content));
  judgeValidity();
  if (!state_->valid) {
    quor::libraryWarning("设置的内容可能不是有效的Gaussian输出");
  }
}

void GaussianLogFile::resetContent() {
  state_->searchCache.clear();
  state_->index.reset();
  state_->buffer = std::make_shared<LogBuffer>();
  state_->valid = false;
}

void GaussianLogFile::judgeValidity() {
  state_->valid = findIn(text(), kGaussianMark, 0) != std::string_view::npos;
}

const LineIndex& GaussianLogFile::lineIndex() const {
  // Built on the first call, through the pointer, even from const methods; resetContent drops it.
  if (!state_->index) state_->index.emplace(text());
  return *state_->index;
}

bool GaussianLogFile::isValid() const { return state_->valid; }

std::string GaussianLogFile::filePath() const { return state_->path; }

std::string_view GaussianLogFile::text() const {
  return state_->buffer->text();
}

bool GaussianLogFile::truncatedWhileRead() const {
  return state_->buffer->truncatedWhileRead();
}

std::shared_ptr<const LogBuffer> GaussianLogFile::content() const {
  return state_->buffer;
}

std::string_view GaussianLogFile::line(std::uint64_t index) const {
  return lineIndex().line(index);
}

std::string GaussianLogFile::lineText(std::uint64_t index) const {
  return std::string(line(index));
}

std::uint64_t GaussianLogFile::lineCount() const {
  return lineIndex().lineCount();
}

bool GaussianLogFile::containsText(std::string_view pattern) const {
  // Every line holds the empty text; an empty log has no line.
  if (pattern.empty()) return !text().empty();
  // A pattern holding '\n' would span lines, so it counts as absent, as in searchLines.
  if (pattern.find('\n') != std::string_view::npos) return false;
  return SubstringFinder(text(), pattern).find(0) != std::string_view::npos;
}

const std::vector<std::uint64_t>& GaussianLogFile::findLines(
    const std::string& pattern) {
  auto& cache = state_->searchCache;
  const auto found = cache.find(pattern);
  if (found != cache.end()) return found->second;
  // The reference stays valid after later inserts, since unordered_map rehashing keeps elements in
  // place; the next load clears it.
  return cache.emplace(pattern, searchLines(pattern)).first->second;
}

std::vector<std::uint64_t> GaussianLogFile::searchLines(
    std::string_view pattern) const {
  std::vector<std::uint64_t> hits;
  hits.reserve(64);
  const std::uint64_t count = lineCount();
  if (pattern.empty()) {
    for (std::uint64_t i = 0; i < count; ++i) hits.push_back(i);
    return hits;
  }
  // A line holds no '\n', so such a pattern is in no line.
  if (pattern.find('\n') != std::string_view::npos) return hits;
  const std::string_view content = text();
  const SubstringFinder finder(content, pattern);
  std::size_t pos = finder.find(0);
  while (pos != std::string_view::npos) {
    hits.push_back(lineIndex().lineAt(pos));
    // Resuming after the line's end lists a line with several hits once and keeps the list
    // ascending.
    const std::size_t lineEnd = content.find('\n', pos);
    // A hit on a last line without '\n' ends the search.
    if (lineEnd == std::string_view::npos) break;
    pos = finder.find(lineEnd + 1);
  }
  return hits;
}

std::optional<std::uint64_t> GaussianLogFile::firstLineContaining(
    std::string_view pattern, std::uint64_t fromLine) const {
  // A start past the last line or a multi-line pattern gives nothing.
  if (fromLine >= lineCount() || pattern.find('\n') != std::string_view::npos) {
    return std::nullopt;
  }
  // The search runs from the line's first byte to the end of the text, so any hit lies at or after
  // fromLine.
  const std::size_t start = lineIndex().lineStart(fromLine);
  const std::size_t hit = SubstringFinder(text(), pattern).find(start);
  if (hit == std::string_view::npos) return std::nullopt;
  return lineIndex().lineAt(hit);
}

}  // namespace nodara
