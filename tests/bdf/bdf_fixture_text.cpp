/*
 * Names the BDF fixtures and reads a fixture file whole from NODARA_TEST_DATA_DIR/bdf. The file is
 * read in binary mode, so line ends such as CRLF reach the readers byte for byte.
 */
#include "bdf_fixture_text.h"

#include <fstream>
#include <iterator>

namespace nodara {

const std::vector<std::string>& bdfFixtureNames() {
  // A function-local static is built once, on the first call, and every caller shares the same
  // vector by reference.
  static const std::vector<std::string> names = {
      "bdf_batch_banner",      "bdf_crlf",
      "bdf_degenerate_c3v",    "bdf_input_echo",
      "bdf_last_list_empty",   "bdf_multirun",
      "bdf_opt_killed",        "bdf_restart_no_orbitals",
      "bdf_scf_only",          "bdf_spinflip",
      "bdf_tda_irep_d2h",      "bdf_tddft_c2v",
      "bdf_two_lists_one_scf", "bdf_utddft",
  };
  return names;
}

std::string bdfFixtureFile(const std::string& file) {
  // If the file cannot be opened, the stream is in a failed state and the result is an empty
  // string.
  std::ifstream in(std::string(NODARA_TEST_DATA_DIR) + "/bdf/" + file,
                   std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)),
                     std::istreambuf_iterator<char>());
}

}  // namespace nodara
