// ConfigGenerator: the import of the excited states of the last TD section
// (Gaussian) or TD calculation (ORCA).
#include <cmath>
#include <exception>
#include <memory>
#include <optional>

#include "catalogue/config_generator.h"
#include "catalogue/number_format.h"
#include "gaussian/excited_state_parser.h"
#include "imports/loaded_log.h"
#include "log/test_hooks.h"
#include "orca/orca_excited_state_reader.h"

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

/// The states of a Gaussian log's last TD section; nothing when it has
/// none. Each marker line starts a block, so a log without blocks has no
/// TD section; reading one never fails without a marker. Only the last
/// block is turned into records.
std::optional<ExcitationBlock> lastGaussianSection(GaussianLogFile& log) {
  ExcitedStateParser parser(log);
  if (parser.blockCount() == 0) return std::nullopt;
  return parser.lastBlock();
}

std::optional<ExcitationBlock> lastTdSection(LoadedLog& log) {
  switch (log.program()) {
    case LoadedLog::Program::Gaussian:
      return lastGaussianSection(log.gaussian());
    case LoadedLog::Program::Orca:
      return OrcaExcitedStateReader(log.text()).lastCalculation();
    case LoadedLog::Program::None:
      break;
  }
  return std::nullopt;
}

/// The failure line for a log without a TD section, naming what was
/// looked for.
std::string noSectionMessage(LoadedLog::Program program) {
  if (program == LoadedLog::Program::Orca) {
    return "未在log中找到TDDFT段落（EXCITED STATES），退出。";
  }
  return "未在log中找到TDDFT段落（Excitation energies and oscillator "
         "strengths:），退出。";
}

}  // namespace

bool ConfigGenerator::extractExcitedStates() {
  excitedStates.clear();
  console_.printLine("从log文件提取激发态数据: " + logFile);
  console_.flush();
  loadedLog_.reset();
  std::shared_ptr<LoadedLog> log;
  try {
    log = std::make_shared<LoadedLog>(logFile);
    loadedLog_ = log;
    stopAtTestPoint("excited-state-import");
    // A compressed log is read while it is unpacked; whether it unpacked
    // whole decides, after the reading, what its reading is worth.
    std::optional<ExcitationBlock> last;
    std::exception_ptr readError;
    try {
      last = lastTdSection(*log);
    } catch (const std::exception&) {
      readError = std::current_exception();
    }
    log->finish();
    log->throwIfTruncated();
    if (log->program() == LoadedLog::Program::None) {
      console_.printError("无效的Gaussian文件");
      return false;
    }
    if (readError) std::rethrow_exception(readError);
    if (!last) {
      console_.printError(noSectionMessage(log->program()));
      return false;
    }
    for (const ExcitedState& state : last->states) {
      if (state.index > kHighestStoredState) break;
      excitedStates["S" + std::to_string(state.index)] =
          displayTexts(state, threshold);
    }
  } catch (const std::exception& e) {
    logTruncated_ = log && log->truncatedWhileRead();
    console_.printError("提取激发态数据失败: " +
                        (log ? log->failureReason(e) : e.what()));
    return false;
  }
  console_.printLine("成功提取 " + std::to_string(excitedStates.size()) +
                     " 个激发态数据");
  console_.flush();
  return true;
}

}  // namespace nodara
