// The C entry of libmorlick.so: fourteen doubles by address; the last is the answer, the hours
// until flow can restart (0 when the inputs cannot be modelled).

#include "one_sided_model.h"

extern "C" __attribute__((visibility("default"))) void mainoneside(
    const double* Tu, const double* Td, const double* Pu, const double* Pd, const double* Peq,
    const double* radius_in, const double* h, const double* permeability_darcy, const double* porosity,
    const double* length_ft, const double* heatDiss, const double* rhoHydrate, const double* spacing,
    double* restart_h) {
    tavrel::morlick::OneSidedInputs in;
    in.Tu = *Tu;
    in.Td = *Td;
    in.Pu = *Pu;
    in.Pd = *Pd;
    in.Peq = *Peq;
    in.radius_in = *radius_in;
    in.h = *h;
    in.permeability_darcy = *permeability_darcy;
    in.porosity = *porosity;
    in.length_ft = *length_ft;
    in.heatDissociation = *heatDiss;
    in.rhoHydrate = *rhoHydrate;
    in.spacing = *spacing;
    const tavrel::morlick::OneSidedResult r = tavrel::morlick::RunOneSided(in);
    *restart_h = r.valid ? r.restart_h : 0.0;
}
