/*
 * Binds the generic diagnosis record of a merged IATF lot to its own table and view, reads the lot
 * name and diagnosis type from each row, and sends upload bookkeeping to the IATF upload queue.
 */
#include "iatf/diagnosis/AnimalDgGenericoIatf.h"

#include "iatf/rounds/UploadsPendentes.h"

#include <QRegularExpression>

TAnimalDgGenericoIatf::TAnimalDgGenericoIatf() : TAnimalIatfDg(Generico{}) {}

int TAnimalDgGenericoIatf::RodadaDe(const QString &tipoDg)
{
    static const QStringList rodadas{QStringLiteral("DG1"), QStringLiteral("DG2"), QStringLiteral("DG3"),
                                     QStringLiteral("DG4"), QStringLiteral("DG5")};
    // indexOf gives -1 for a text outside the list, so the result is 0 then; "DG3" sits at index 2
    // and yields 3.
    return int(rodadas.indexOf(tipoDg)) + 1;
}

int TAnimalDgGenericoIatf::IndiceOperacao(const QString &nomeOperacao)
{
    // The operation number comes from the IATF queue's table of operation names.
    return NumeroOperacaoUpload(TFilaUpload::Iatf, nomeOperacao);
}

QString TAnimalDgGenericoIatf::tabela() const { return QStringLiteral("tb_animais_dg_generico_iatf"); }
QString TAnimalDgGenericoIatf::visao() const { return QStringLiteral("view_lista_dg_generico_iatf"); }

void TAnimalDgGenericoIatf::lerCamposProprios(const TZeosQuery &q, TRecordAnimalDgIatf &r)
{
    r.nome_lote = q.FieldByName(QStringLiteral("nome_lote")).AsString();
    r.tipo_dg = q.FieldByName(QStringLiteral("tipo_dg")).AsString();
}

void TAnimalDgGenericoIatf::RegistrarUploadPendente(qint32 IdLote, const QString &NomeOperacao)
{
    ::RegistrarUploadPendente(TFilaUpload::Iatf, IdLote, NomeOperacao);
}
