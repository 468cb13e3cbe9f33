/*
 * Maps one identifier to EoSConstants from fraction correlations, from a catalogue row, or to
 * nothing.
 */
#include "eos_constants.h"

#include "component_catalogue.h"
#include "petroleum_fraction.h"

namespace tavrel::propdata {

std::optional<EoSConstants> EoSConstantsFor(int id, double Tb_K, double SG) {
    if (IsPetroleumFraction(id)) {
        const FractionConstants c = PetroleumFractionConstants(Tb_K, SG);
        // With the molar mass left empty, EoSData leaves the caller's MW untouched for fractions.
        return EoSConstants{c.Tc_K, c.Pc_bar, c.Vc_L_per_mol, c.w, std::nullopt, 0};
    }
    if (const CatalogueComponent* row = FindCatalogueComponent(id)) {
        return EoSConstants{row->Tc_K, row->Pc_bar, row->Vc_L_per_mol, row->w,
                            row->MW_g_per_mol, row->hydrate_former_type};
    }
    return std::nullopt;
}

}  // namespace tavrel::propdata
