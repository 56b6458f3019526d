#pragma once

#include "rounds/UploadsPendentes.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct TRecordProtocoloPadrao;

// What the IATF and TETF rounds differ in for the tools that act on animals
// already in a round: discard and refuse, bulk change and the protocols of a
// round. One row per kind (IATF in iatf/rounds, TETF in tetf/rounds).
struct TTipoAcoesRodada
{
    const TFilaUpload &fila;
    const char *nome; // "IATF", "TETF": in the messages of a wrong code
    const char *contador; // the animal-id counter of tb_sequencia_animais
    const char *colunaNumero; // the animal's number in the round tables
    const char *colunaObs; // the round's remark, overwritten by a discard
    const char *tabelaLotes; // whose rows name their merged lot (id_lote_mesclado)
    const char *tabelaAnimaisGenerico; // candidates of the generic round, per member lot
    const char *colunaTipoGenerico; // the member round a generic row belongs to
    // The round a generic row gets when neither its candidate nor the member lot
    // names one.
    const char *tipoGenericoPadrao;
    // Phase code -> round table, for the discard and the bulk change.
    QList<QPair<int, const char *>> fases;
    int faseGenerica;
    // Every table that stores an animal's breed and calving category, in order.
    QStringList tabelasDoAnimal;

    // Protocols: index -> protocol table, and the round table the same index names
    // when a protocol is written onto selected animals (shorter: no round table).
    QStringList tabelasProtocolo;
    QStringList tabelasAnimaisProtocolo;
    int indiceProtocoloGenerico; // kept per member lot while the window gets the merged lot
    const char *colunaData; // the date the protocol leads up to
    const char *colunaHora;
    const char *faltaData; // validation line of a missing date ("* ... ")
    const char *faltaHora; // nullptr: the time is not required
    bool comGnrh;
    // Window texts and names.
    const char *tituloProtocolo; // "Protocolo - IATF"
    const char *nomeJanelaProtocolo; // objectName
    const char *nomeJanelaProtocoloSelecionados;
    const char *nomeEdData; // "edDataInseminacao"
    const char *nomeEdHora;
    const char *rotuloData; // "Data Inseminação:"
    const char *rotuloHora;
    const char *avisoFaltaData; // "É necessário informar a data da inseminação."
    TRecordProtocoloPadrao (*carregarPadrao)(qint32);

    // The round table of a phase code; empty for a code of no round.
    QString TabelaFase(int fase) const;
    // The same, raising a clear error for a code of no round (before any SQL).
    QString ExigirTabelaFase(int fase) const;
    QString TabelaProtocolo(int indice) const;
    QString ExigirTabelaProtocolo(int indice) const;
    QString TabelaAnimaisProtocolo(int indice) const;
    QString ExigirTabelaAnimaisProtocolo(int indice) const;
};
