#pragma once

#include <QSqlDatabase>
#include <QString>

// A small farm's worth of IATF work, to try the windows on (tests and a demo database).
// Farm 10 "FAZENDA BOA VISTA", season 1 "ESTAÇÃO 2024/2025":
//   lots -1 (local, 3 animals in IATF1, IATF1 queued for upload), -2 (local, protocol only),
//   500 (imported, IATF1 and DG1 done, member of merged lot 1);
//   pre-lots -1 (local) and 300 (validated); diagnosis-only lot -1; merged lots 1 (one member)
//   and 2 (no member); TETF lot -1 (local, TETF1 protocol only).
// Farm 11 "FAZENDA SANTA RITA", season 1: lot -3. Season 2 is empty.
// Reference rows: breeds, calving categories, programme, protocol products, a standard
// protocol (id 1), technicians and inseminators, bulls 20 and 21 with their semen batches.
namespace DemoData {

constexpr int Fazenda = 10;
constexpr int OutraFazenda = 11;
constexpr int Estacao = 1;
constexpr int OutraEstacao = 2;
constexpr int ProtocoloPadrao = 1;

// Raise an Exception carrying the driver's message when a statement fails.
void Referencias(QSqlDatabase db);
void Lotes(QSqlDatabase db);
inline void Preencher(QSqlDatabase db)
{
    Referencias(db);
    Lotes(db);
}

// The TETF records the demo database adds for trying the TETF control centre (kept out of
// Preencher, whose rows many tests count): pre-lot 400 (validated by the service, three
// recipients, ready for "Enviar p/ Tetf1"); lot 600 (imported, TETF1 and DG1 of two
// recipients), the one member of merged TETF lot 1 (generic TETF) with its standard protocol.
constexpr int PreLoteTetfValidado = 400;
constexpr int LoteTetfImportado = 600;
constexpr int LoteMescladoTetf = 1;
void LotesTetf(QSqlDatabase db);

// The reference lists a full load brings from the fake service (FixturesCarga), read by
// the loaders' own rules; where the rows above already hold an id, those stay.
void ListasDaCarga(QSqlDatabase db);

// A program folder to start the program on: <home>/database/morvanta.db3 made from the
// schema the build produced, filled with Preencher, the lists of a full load and
// LotesTetf. An existing file is replaced.
void CriarBanco(const QString &home);

} // namespace DemoData
