#pragma once

#include "diagnosis/ImportadorDg.h"

// Opens diagnosis round DG1..DG4 of a TETF lot: the recipients of the round's
// transfer, then those carried from the previous diagnosis with their own
// diagnosis, foetal sex and donor breed.
class TImportadorAnimaisToTeDg : public TImportadorDg
{
public:
    explicit TImportadorAnimaisToTeDg(int rodada);
};

class TImportadorAnimaisToTeDg1 : public TImportadorAnimaisToTeDg
{
public:
    TImportadorAnimaisToTeDg1() : TImportadorAnimaisToTeDg(1) {}
};
class TImportadorAnimaisToTeDg2 : public TImportadorAnimaisToTeDg
{
public:
    TImportadorAnimaisToTeDg2() : TImportadorAnimaisToTeDg(2) {}
};
class TImportadorAnimaisToTeDg3 : public TImportadorAnimaisToTeDg
{
public:
    TImportadorAnimaisToTeDg3() : TImportadorAnimaisToTeDg(3) {}
};
class TImportadorAnimaisToTeDg4 : public TImportadorAnimaisToTeDg
{
public:
    TImportadorAnimaisToTeDg4() : TImportadorAnimaisToTeDg(4) {}
};
