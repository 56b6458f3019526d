#include "sync/UploadLotesTetf.h"

#include <QSqlField>
#include <iterator>

namespace {
const TOperacaoUpload kOperacoes[] = {
    {"tetf1", "tetf/uploadTetf1.php", 0}, {"tetf2", "tetf/uploadTetf2.php", 0}, {"tetf3", "tetf/uploadTetf3.php", 0},
    {"tetf4", "tetf/uploadTetf4.php", 0}, {"tedg1", "tetf/uploadTeDg1.php", 1}, {"tedg2", "tetf/uploadTeDg2.php", 2},
    {"tedg3", "tetf/uploadTeDg3.php", 3}, {"tedg4", "tetf/uploadTeDg4.php", 4},
};

const TCampoObrigatorio kObrigatorios[] = {
    {"id_touro", "Animal: %1 - Não informou o touro."},
    {"id_doadora", "Animal: %1 - Não informou a doadora."},
    {"id_tecnico", "Animal: %1 - Não informou o técnico."},
    {"id_raca", "Animal: %1 - Não informou a raça."},
    {"id_categoria_partos", "Animal: %1 - Não informou a categoria de partos."},
    {"classe_embriao", "Animal: %1 - Não informou o tipo do embrião."},
};

// The gestation days of a transfer count the embryo's 7 days.
const TRegrasAnimaisUpload kRegras = {"numero_receptora", kObrigatorios, int(std::size(kObrigatorios)),
                                      "TETF", nullptr, 4, 0, "dias_transferencia", 7, 26,
                                      "Animal: %1 - Dias de Gestação e Dias de Transferência são divergentes."};

const TFilaLotesUpload kFila = {"tb_uploads_tetf", "tb_lotes_tetf", "tb_", "tb_lotes_mesclados_tetf", kOperacoes,
                                int(std::size(kOperacoes)), &kRegras, "te", false};
} // namespace

TUploadLotesTetf::TUploadLotesTetf() : TUploadLotesPorOperacao(TiposUpload::LotesTetf, kFila) {}

QString TUploadLotesTetf::PrepararAnimal(QSqlRecord &linha, const QString &operacao)
{
    // The sex of the pregnancy is text in every diagnosis round, as the service hands
    // it out (letters as well as digits): DG1 goes the way DG2 to DG4 go.
    const int i = linha.indexOf(QStringLiteral("sexo_prenhez"));
    if (i >= 0 && RodadaDiagnostico(operacao) > 0) {
        QSqlField campo = linha.field(i);
        const QVariant valor = campo.value();
        campo.setMetaType(QMetaType(QMetaType::QString));
        campo.setValue(valor.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(valor.toString()));
        linha.replace(i, campo);
    }
    return TUploadLotesPorOperacao::PrepararAnimal(linha, operacao);
}
