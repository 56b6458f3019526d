#pragma once

struct TipoGenerico;

// The generic IATF of merged IATF lots: its tables, columns and texts.
extern const TipoGenerico kGenericoIatf;
