// The import of the excited states of the log's last excited-state
// calculation.
#include <cmath>
#include <exception>
#include <memory>
#include <optional>

#include "imports/log_imports.h"
#include "imports/number_format.h"
#include "logtext/log_reading.h"
#include "logtext/log_source.h"
#include "logtext/program_reader.h"
#include "testpoints/test_points.h"

namespace nodara {
namespace {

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

/// The display texts of `block`'s states up to S10, in order.
ExcitedStateTexts statesUpToTen(const ExcitationBlock& block,
                                double threshold) {
  ExcitedStateTexts texts;
  for (const ExcitedState& state : block.states) {
    if (state.index > kHighestNotedState) break;
    texts["S" + std::to_string(state.index)] = displayTexts(state, threshold);
  }
  return texts;
}

}  // namespace

std::optional<ExcitedStateTexts> LogImports::readExcitedStates(
    double threshold) {
  console_.printLine("从log文件提取激发态数据: " + logFile_);
  console_.flush();
  log_.reset();
  try {
    log_ = openLog();
    atTestPoint("excited-state-import");
    log_->read();
    progress_.erase();
    log_->throwIfTruncated();
    const ProgramReader* program = log_->program();
    if (program == nullptr) {
      console_.printError("无效的Gaussian文件");
      return std::nullopt;
    }
    // A mapped log truncated while its readers read it: what they read is
    // worth nothing, whatever they made of it.
    std::optional<ExcitationBlock> last;
    std::exception_ptr readError;
    try {
      last = log_->lastCalculation();
    } catch (const std::exception&) {
      readError = std::current_exception();
    }
    log_->throwIfTruncated();
    if (readError) std::rethrow_exception(readError);
    if (!last) {
      console_.printError(program->noCalculationMessage());
      return std::nullopt;
    }
    return statesUpToTen(*last, threshold);
  } catch (const DamagedArchive&) {
    reportDamagedArchive();
    return std::nullopt;
  } catch (const std::exception& e) {
    reportFailure("提取激发态数据失败: ", log_.get(), e);
    return std::nullopt;
  }
}

}  // namespace nodara
