#pragma once

// The IATF kind's interface: every row it hands the shared code, in one place. The rows
// are defined beside the windows they describe (the file named on each line); the
// shared code reaches the IATF kind only through them.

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

// Lots (iatf/lots)
extern const TipoLote kIatf;                           // rounds, texts and views of the operation rules (ValidadorOperacoesIatf)
extern const AberturaRodadas kAberturaRodadasIatf;            // opens IATF1..5 and DG1..5 from the operations window (OperacoesLotesIatf)
extern const TipoMesclado kMescladoIatf;               // merged IATF lots: tables and protocol codes (LoteMescladoIatf)
extern const AberturaMesclado kAberturaMescladoIatf;   // opens the generic IATF, generic DG and protocol (OperacoesLotesMescladosIatf)
extern const TipoPreLote kPreLoteIatf;                 // pre-lot animals: tables, columns, bulk change (AnimalPreLoteIatf)

// Rounds (iatf/rounds)
extern const TipoControleRodada kControleRodadaIatf;   // the round work window's columns, counter and queue (ControleIatfRodada)
extern const RodadaControle kRodadasIatf[5];           // IATF1..5 in the work window (ControleIatfRodada)
extern const JanelasControleRodada kJanelasIatf;       // the windows the work window opens (ControleIatfRodada)
extern const RodadaAnimal kRodadasAnimalIatf[5];       // IATF1..5 in the round animal record (AnimalIatfRodada)
extern const TFilaUpload kFilaIatf;                    // the upload queue: table, operations, round tables (AcoesRodadaIatf)
const TTipoAcoesRodada &AcoesRodadaIatf();             // discard, bulk change and protocol push over the rounds (AcoesRodadaIatf)
const TTipoAlteracaoDados &AlteracaoDadosIatf();       // the tables a data correction rewrites (AlteracaoDadosAnimalIatf)

// Generic round of merged lots (iatf/merged)
extern const TipoGenerico kGenericoIatf;               // tables, columns and texts of the generic IATF (IatfGenerico)

// Diagnoses (iatf/diagnosis)
extern const TipoLoteDg kLoteDgIatf;                   // the diagnosis tables and counters (LoteDgIatf)
extern const TipoControleDg kControleDgIatf;           // the diagnosis work window (ControleIatfDg)
extern const RodadaDg kRodadasDgIatf[5];               // DG1..5 in the work window (ControleIatfDg)
extern const TipoEdicaoDg kEdicaoDgIatf;               // the diagnosis form (EdicaoDgIatf)
extern const RodadaEdicaoDg kRodadasEdicaoDg[5];       // DG1..5 in the diagnosis form (EdicaoDgIatf)
extern const TipoLocalizarDg kLocalizarDgIatf;         // the diagnosis search (LocalizarAnimaisDgIatf)
extern const TipoDgGenerico kDgGenericoIatf;           // the generic diagnosis of merged lots (ImportadorAnimaisToDgGenericoIatf)

// Rows that stay private to the one window file that hands them over (each passed by
// reference to its shared base there): TipoControle kControleIatf (lots/ControleIatf),
// TipoCadastroLote kLoteIatf and kCadastroPreLoteIatf (lots/LotesIatfCadastro, PreLotesIatfCadastro),
// TipoDiagnostico kDgIatf (diagnosis/AnimalIatfDg), TipoAberturaDg kAberturaDgIatf
// (diagnosis/ImportadorAnimaisToDg), JanelasControleDg kJanelasDgIatf (diagnosis/ControleIatfDg),
// TipoControleDgGenerico kControleDgGenericoIatf (diagnosis/ControleDgGenericoIatf),
// RodadaEdicaoDg kDgGenerico (diagnosis/EdicaoDgGenericoIatf), TipoListaSemOrigem kListaLote
// and kListaMesclado (diagnosis/ListaAnimaisSemOrigemIatf, ...Mesclado), RodadaControle
// kRodadaIatfGenerico (merged/ControleIatfGenerico), RodadaAnimal kRodadaAnimalGenerico
// (merged/AnimalIatfGenerico).
