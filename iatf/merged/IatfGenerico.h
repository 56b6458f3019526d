#pragma once

struct TipoGenerico;

// The generic IATF of merged IATF lots: its tables, columns and texts.
extern const TipoGenerico kGenericoIatf;

// Fills the generic IATF entry of the merged-lot registry (RodadasMescladosApenasDg)
// with its importer and work window. Called at start-up, and by tests.
void RegistrarIatfGenerico();
