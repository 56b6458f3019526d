#pragma once

// The TETF kind's interface: every row it hands the shared code, in one place. The rows
// are defined beside the windows they describe (the file named on each line); the
// shared code reaches the TETF kind only through them.

#include "diagnosis/ControleDg.h"
#include "diagnosis/EdicaoDg.h"
#include "lots/LoteMesclado.h"
#include "lots/TipoLote.h"
#include "rounds/AnimalRodada.h"
#include "rounds/ControleRodada.h"

struct TipoDgGenerico;
struct TipoGenerico;
struct TipoLocalizarDg;
struct TipoLoteDg;
struct TipoPreLote;
struct TFilaUpload;
struct TTipoAcoesRodada;
struct TTipoAlteracaoDados;

// Lots (tetf/lots)
extern const TipoLote kTetf;                           // rounds, texts and views of the operation rules (ValidadorOperacoesTetf)
extern const AberturaRodadas kAberturaRodadasTetf;            // opens TETF1..4 and DG1..4 from the operations window (OperacoesLotesTetf)
extern const TipoMesclado kMescladoTetf;               // merged TETF lots: tables and protocol codes (LoteMescladoTetf)
extern const AberturaMesclado kAberturaMescladoTetf;   // opens the generic TETF, generic DG and protocol (OperacoesLotesMescladosTetf)
extern const TipoPreLote kPreLoteTetf;                 // pre-lot recipients: tables, columns, bulk change (AnimalPreLoteTetf)

// Rounds (tetf/rounds)
extern const TipoControleRodada kControleRodadaTetf;   // the round work window's columns, counter and queue (ControleTetfRodada)
extern const RodadaControle kRodadasTetf[4];           // TETF1..4 in the work window (ControleTetfRodada)
extern const JanelasControleRodada kJanelasTetf;       // the windows the work window opens (ControleTetfRodada)
extern const RodadaAnimal kRodadasAnimalTetf[4];       // TETF1..4 in the round animal record (AnimalTetfRodada)
extern const TFilaUpload kFilaTetf;                    // the upload queue: table, operations, round tables (AcoesRodadaTetf)
const TTipoAcoesRodada &AcoesRodadaTetf();             // discard, bulk change and protocol push over the rounds (AcoesRodadaTetf)

// Generic round of merged lots (tetf/merged)
extern const TipoGenerico kGenericoTetf;               // tables, columns and texts of the generic TETF (TetfGenerico)

// Diagnoses (tetf/diagnosis)
extern const TipoLoteDg kLoteDgTetf;                   // the diagnosis tables and counters (LoteDgTetf)
extern const TipoControleDg kControleDgTetf;           // the diagnosis work window (ControleTetfDg)
extern const RodadaDg kRodadasDgTetf[4];               // DG1..4 in the work window (ControleTetfDg)
const TTipoAlteracaoDados &AlteracaoDadosTetf();       // the tables a data correction rewrites (AlteracaoDadosAnimalDgTetf)
extern const TipoEdicaoDg kEdicaoDgTetf;               // the diagnosis form (EdicaoDgTetf)
extern const RodadaEdicaoDg kRodadasEdicaoDgTetf[4];   // DG1..4 in the diagnosis form (EdicaoDgTetf)
extern const RodadaEdicaoDg kEdicaoDgGenericoTetf;     // the generic diagnosis in the diagnosis form (EdicaoDgTetf)
extern const TipoLocalizarDg kLocalizarDgTetf;         // the diagnosis search (LocalizarAnimaisDgTetf)
extern const TipoDgGenerico kDgGenericoTetf;           // the generic diagnosis of merged lots (ImportadorAnimaisToDgGenericoTetf)

// Rows that stay private to the one window file that hands them over (each passed by
// reference to its shared base there): TipoControle kControleTetf (lots/ControleTetf),
// TipoCadastroLote kLoteTetf and kCadastroPreLoteTetf (lots/LotesTetfCadastro, PreLotesTetfCadastro),
// TipoDiagnostico kDgTetf (diagnosis/AnimalTetfDg), TipoAberturaDg kAberturaDgTetf
// (diagnosis/ImportadorAnimaisToTeDg), JanelasControleDg kJanelasDgTetf (diagnosis/ControleTetfDg),
// TipoControleDgGenerico kControleDgGenericoTetf (diagnosis/ControleDgGenericoTetf),
// TipoControleRodada kControleTetfGenerico and RodadaControle kRodadaTetfGenerico
// (merged/ControleTetfGenerico), RodadaAnimal kRodadaAnimalTetfGenerico (merged/AnimalTetfGenerico),
// RodadaAnimaisTetf kRodadaAnimaisTetfGenerico (merged/AnimaisTetfGenericoCadastro).
