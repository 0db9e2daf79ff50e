/*
 * Maps a program name to its set of line-by-line reference readers: a recognition test, an
 * excited-state reader and an orbital reader. referenceOf searches a static table in order by
 * exact name and returns a pointer into that table, which stays valid for the whole run, or
 * nullptr for a name the table does not list.
 */
#include "program_references.h"

#include "reference_adf_reader.h"
#include "reference_bdf_reader.h"
#include "reference_cp2k_reader.h"
#include "reference_dalton_reader.h"
#include "reference_gamess_reader.h"
#include "reference_jaguar_reader.h"
#include "reference_nwchem_reader.h"
#include "reference_orca_reader.h"
#include "reference_psi4_reader.h"
#include "reference_qchem_reader.h"
#include "reference_turbomole_reader.h"

namespace nodara::fuzz {

const ProgramReference* referenceOf(std::string_view program) {
  // A null recognition entry (qchem, firefly, gamess) means no reference recognition test is given
  // for that program; firefly reuses the GAMESS orbital reader.
  static const ProgramReference kReferences[] = {
      {"orca", referenceIsOrcaOutput, referenceOrcaStates,
       referenceOrcaOrbitals},
      {"qchem", nullptr, referenceQChemStates, referenceQChemOrbitals},
      {"firefly", nullptr, referenceFireflyStates, referenceGamessOrbitals},
      {"gamess", nullptr, referenceGamessStates, referenceGamessOrbitals},
      {"cp2k", referenceIsCp2kOutput, referenceCp2kStates,
       referenceCp2kOrbitals},
      {"bdf", referenceIsBdfOutput, referenceBdfStates, referenceBdfOrbitals},
      {"nwchem", referenceIsNwchemOutput, referenceNwchemStates,
       referenceNwchemOrbitals},
      {"turbomole", referenceIsTurbomoleOutput, referenceTurbomoleStates,
       referenceTurbomoleOrbitals},
      {"psi4", referenceIsPsi4Output, referencePsi4States,
       referencePsi4Orbitals},
      {"dalton", referenceIsDaltonOutput, referenceDaltonStates,
       referenceDaltonOrbitals},
      {"adf", referenceIsAdfOutput, referenceAdfStates, referenceAdfOrbitals},
      {"jaguar", referenceIsJaguarOutput, referenceJaguarStates,
       referenceJaguarOrbitals},
  };
  for (const ProgramReference& reference : kReferences) {
    // The comparison is exact and case-sensitive, so "ORCA" finds nothing and yields nullptr.
    if (reference.program == program) return &reference;
  }
  return nullptr;
}

}  // namespace nodara::fuzz
