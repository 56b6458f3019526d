#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class FreshDatabase;
class TUploadWorker;

// A database with something of every upload kind of the IATF window, and the helpers
// the upload tests share.
namespace FixturesUpload {

// Bull -4 created here and unsent (referenced by lot -1 and the TETF pre-lot -11),
// bull 12 already sent.
// IATF lots: -1 "Lote Um" with IATF1 (queue id 1) and DG1 (queue id 2) queued and one
// animal without origin; -2 "Lote Dois", the only member of merged lot 4, with IATF1
// queued (queue id 3).
// Diagnosis-only lots: -5 with DG1 (queue id 1) and DG2 (queue id 2) queued, -6 with
// DG1 (queue id 3).
// IATF pre-lots -8 (two animals), -9 (one), -10 (none); TETF pre-lots -11 (one
// animal), -12 (one), -13 (none).
// TETF lots (donor 30 and bull 12, both sent): -21 "Tetf Um" with TETF1 (queue id 1)
// and DG1 (queue id 2) queued; -22 "Tetf Dois", the only member of merged TETF lot 6,
// with TETF1 queued (queue id 3).
// Oocyte collections -31 (two donor rows, ids 1 and 2), -32 (one, id 3), -33 (none).
void Semear(const FreshDatabase &db);

// Bull -4 renumbered to 104 where it is referenced, as its own upload does.
void EnviarTouroLocal(const FreshDatabase &db);

// The rows of a table that match a condition, every value quoted by SQLite, in rowid
// order: equal texts mean byte-identical rows.
QString Retrato(const FreshDatabase &db, const QString &tabela, const QString &condicao);

// The files under a folder whose content holds the text.
QStringList ArquivosComTexto(const QString &pasta, const QByteArray &texto);

// The files left in the uploads folder.
QStringList ArquivosDeUpload();

// What an upload window does with a worker: the guard, the run, then one error box
// with the failure or the success box.
void ExecutarComoJanela(TUploadWorker &worker);

} // namespace FixturesUpload
