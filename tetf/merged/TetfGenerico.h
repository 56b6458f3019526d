#pragma once

struct TipoGenerico;

// The generic TETF of merged TETF lots: its tables, columns and texts.
extern const TipoGenerico kGenericoTetf;
