#pragma once

#include <span>

// One column of a lot's first round taken from a pre-lot animal, beside the columns
// every kind copies: the round's column, the animal's column (none: written null) and
// whether it is a text (empty becomes null) or a number (0 becomes null).
struct ColunaRodada1PreLote
{
    const char *coluna;
    const char *origem;
    bool texto;
};

// What IATF and TETF pre-lots differ in; their animals, the animals' window and list
// and the export into a lot are otherwise one implementation. One row per kind
// (kPreLoteIatf in iatf/lots, kPreLoteTetf in tetf/lots).
struct TipoPreLote
{
    const char *tabelaPreLotes; // "tb_pre_lotes_tetf"
    const char *tabelaAnimais; // "tb_animais_pre_lote_tetf"
    const char *tabelaMemo; // "tb_memo_pre_lote_tetf"
    const char *viewAnimais; // "view_lista_animais_pre_lote_tetf"
    const char *colunaContador; // the kind's counter in tb_sequencia_animais
    const char *colunaNumero; // "numero_animal", "numero_receptora"
    bool sequencia; // IATF animals keep their entry order in "sequencia"
    // TETF stores the zero score and weight of a new animal as null (a change writes 0).
    bool medidaNulaAoInserir;
    const char *fimRegra; // what ends each validation line before its "\r"
    const char *regraNumero;
    const char *perguntaNumero;
    const char *perguntaChip;

    // The animal window.
    const char *nomeJanelaAnimal;
    const char *tituloJanelaAnimal;
    const char *nomeCaixaNumero; // "edNumeroAnimal", "edNumeroReceptora"
    const char *rotuloNumero;
    bool numeroRegistro; // TETF recipients carry their registry number
    bool memoriaComCiclicidade; // TETF offers the remembered cyclicity too

    // The animal list.
    const char *nomeLista;
    const char *tituloColunaNumero;

    // The export into a lot.
    const char *tabelaLotes;
    const char *tabelaProtocolo; // the lot's first-round protocol
    const char *tabelaRodada1;
    const char *colunaData; // the date and time the protocol leads up to
    const char *colunaHora;
    std::span<const ColunaRodada1PreLote> colunasRodada1; // the kind's own round-1 columns

    const char *rotuloUsoImplante = "Uso do Implante:"; // the animal window's label
    bool listaMinimizavel = false; // the animal list has a minimise button
};
