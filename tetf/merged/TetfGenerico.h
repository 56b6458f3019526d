#pragma once

struct TipoGenerico;

// The generic TETF of merged TETF lots: its tables, columns and texts.
extern const TipoGenerico kGenericoTetf;

// Fills the generic TETF entries of the TETF registry (RodadasTetf) with its
// importer and work window. Called at start-up, and by tests.
void RegistrarTetfGenerico();
