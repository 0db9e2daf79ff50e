/// Reader of the TD-DFT states of Firefly and PC GAMESS output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "logtext/block_rule.h"
#include "logtext/excited_state.h"
#include "logtext/last_block.h"

namespace nodara {

/// Reads the last TD-DFT calculation of Firefly or PC GAMESS output. A
/// calculation begins at its first state, "EXCITED STATE   1", and ends with
/// the table "TDDFT EXCITATION ENERGIES" after its states. Each state line
/// with its table of excitations and de-excitations gives a state; the
/// rows of the table, in the order of the states, give each state's
/// wavelength (NANOMETERS) and oscillator strength (OSC. STR.). A row
/// whose first orbital is the higher one is the de-excitation of the
/// reversed pair. A state without a row in the table is left out. A last
/// calculation cut short before its table counts, without states, when an
/// earlier one has its table.
class FireflyExcitedStateReader {
 public:
  /// The calculation read: from its first state line through the last row
  /// of its table that it reads, with the last table title before it.
  static BlockRule rule();

  /// The states of `calculation`, the last block of rule(); nothing when
  /// no calculation has its table. Throws std::out_of_range ("stoi",
  /// "stod") at the first number read that its conversion cannot hold.
  static std::optional<ExcitationBlock> read(const LastBlock& calculation);

 private:
  /// A state as the calculation prints it: its number and the rows of its
  /// table of excitations.
  struct StateLines {
    std::string_view number;
    std::vector<std::string_view> rows;
  };
  /// The wavelength and strength fields of a row of the final table.
  struct TableRow {
    std::string_view nanometres;
    std::string_view strength;
  };
  /// A calculation as it stands in its text, before any number is read.
  struct Calculation {
    std::optional<std::size_t> tableTitle;
    std::vector<StateLines> states;
    std::vector<TableRow> rows;
    /// Whether the table's heading came: until then no state is left out.
    bool headed = false;
    /// Its length through the last line its reading looks at, once no
    /// text after it can change the reading.
    std::optional<std::size_t> length;
  };

  static Calculation calculationOf(std::string_view text);
  /// The states in [start, end) of `text` that have their table.
  static std::vector<StateLines> statesBetween(std::string_view text,
                                               std::size_t start,
                                               std::size_t end);
  /// The rows of the table whose title follows the state line at `state`;
  /// nothing when no such table follows it.
  static std::optional<std::vector<std::string_view>> tableAfter(
      std::string_view text, std::size_t state, std::size_t end);
  /// Reads the rows of the final table titled at `title`, one per state
  /// at most, into `calculation`.
  static void readTable(std::string_view text, std::size_t title,
                        Calculation& calculation);
};

}  // namespace nodara
