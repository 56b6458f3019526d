/*
 * Declares the IATF round opener, plus five subclasses with a fixed round from DG1 to DG5 for
 * callers that need one class per round.
 */
#pragma once

#include "diagnosis/ImportadorDg.h"

// Opens diagnosis round DG1..DG5 of an IATF lot from its insemination round.
class TImportadorAnimaisToDg : public TImportadorDg
{
public:
    // rodada is the diagnosis round number, which runs from 1 to 5 in the subclasses below.
    explicit TImportadorAnimaisToDg(int rodada);
};

class TImportadorAnimaisToDg1 : public TImportadorAnimaisToDg
{
public:
    TImportadorAnimaisToDg1() : TImportadorAnimaisToDg(1) {}
};
class TImportadorAnimaisToDg2 : public TImportadorAnimaisToDg
{
public:
    TImportadorAnimaisToDg2() : TImportadorAnimaisToDg(2) {}
};
class TImportadorAnimaisToDg3 : public TImportadorAnimaisToDg
{
public:
    TImportadorAnimaisToDg3() : TImportadorAnimaisToDg(3) {}
};
class TImportadorAnimaisToDg4 : public TImportadorAnimaisToDg
{
public:
    TImportadorAnimaisToDg4() : TImportadorAnimaisToDg(4) {}
};
class TImportadorAnimaisToDg5 : public TImportadorAnimaisToDg
{
public:
    TImportadorAnimaisToDg5() : TImportadorAnimaisToDg(5) {}
};
