// The import of the excited states of the last TD section (Gaussian) or TD
// calculation (ORCA).
#include <cmath>
#include <exception>
#include <memory>
#include <optional>

#include "catalogue/config_generator.h"
#include "catalogue/number_format.h"
#include "imports/log_imports.h"
#include "logtext/log_reading.h"
#include "logtext/program_reader.h"
#include "testpoints/test_points.h"

namespace nodara {
namespace {

constexpr std::int32_t kHighestStoredState = 10;

/// "45->47=0.70123" per contribution above the threshold, one per line.
std::string transitionsText(const ExcitedState& state, double threshold) {
  std::string text;
  for (const TransitionContribution& contribution : state.transitions) {
    if (!(std::fabs(contribution.coefficient) > threshold)) continue;
    if (!text.empty()) text += '\n';
    text += std::to_string(contribution.fromOrbital);
    text += contribution.deexcitation ? "<-" : "->";
    text += std::to_string(contribution.toOrbital);
    text += '=';
    text += formatFixed(contribution.coefficient, 5);
  }
  return text;
}

ExcitedStateText displayTexts(const ExcitedState& state, double threshold) {
  return ExcitedStateText{formatFixed(state.wavelengthNm, 2),
                          formatFixed(state.oscillatorStrength, 4),
                          transitionsText(state, threshold)};
}

/// Stores the display texts of `block`'s states up to S10, in order.
void storeStates(const ExcitationBlock& block, ConfigGenerator& generator) {
  for (const ExcitedState& state : block.states) {
    if (state.index > kHighestStoredState) break;
    generator.excitedStates["S" + std::to_string(state.index)] =
        displayTexts(state, generator.threshold);
  }
}

}  // namespace

bool LogImports::extractExcitedStates() {
  ConfigGenerator& generator = generator_;
  Console& console = generator.console();
  generator.excitedStates.clear();
  console.printLine("从log文件提取激发态数据: " + generator.logFile);
  console.flush();
  log_.reset();
  try {
    log_ = openLog();
    atTestPoint("excited-state-import");
    // Whether a compressed log unpacked whole decides, after the reading,
    // what its reading is worth.
    std::optional<ExcitationBlock> last;
    std::exception_ptr readError;
    try {
      last = log_->lastCalculation();
    } catch (const std::exception&) {
      readError = std::current_exception();
    }
    progress_.erase();
    log_->finish();
    log_->throwIfTruncated();
    if (log_->program() == nullptr) {
      console.printError("无效的Gaussian文件");
      return false;
    }
    if (readError) std::rethrow_exception(readError);
    if (!last) {
      console.printError(log_->program()->noCalculationMessage());
      return false;
    }
    storeStates(*last, generator);
  } catch (const std::exception& e) {
    progress_.erase();
    logTruncated_ = log_ && log_->truncatedWhileRead();
    console.printError("提取激发态数据失败: " +
                       (log_ ? log_->failureReason(e) : e.what()));
    return false;
  }
  console.printLine("成功提取 " +
                    std::to_string(generator.excitedStates.size()) +
                    " 个激发态数据");
  console.flush();
  return true;
}

}  // namespace nodara
