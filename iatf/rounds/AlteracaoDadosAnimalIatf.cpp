#include "iatf/rounds/AlteracaoDadosAnimalIatf.h"

#include "core/DataModuleMain.h"
#include "core/SqlLiterals.h"
#include "iatf/rounds/AnimalDescarteRefugoIatf.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"

const QStringList TabelasAlteracaoDadosIatf = {
    QStringLiteral("tb_iatf1"), QStringLiteral("tb_dg1"), QStringLiteral("tb_iatf2"),
    QStringLiteral("tb_dg2"),   QStringLiteral("tb_iatf3"), QStringLiteral("tb_dg3"),
    QStringLiteral("tb_iatf4"), QStringLiteral("tb_dg4"), QStringLiteral("tb_iatf5"),
    QStringLiteral("tb_dg5"),   QStringLiteral("tb_iatf_generico"), QStringLiteral("tb_animais_iatf_generico"),
    QStringLiteral("tb_animais_dg_generico_iatf"),
};

const QStringList NomesTabelasAlteracaoDadosIatf = {
    QStringLiteral("Iatf1"), QStringLiteral("Dg1"), QStringLiteral("Iatf2"), QStringLiteral("Dg2"),
    QStringLiteral("Iatf3"), QStringLiteral("Dg3"), QStringLiteral("Iatf4"), QStringLiteral("Dg4"),
    QStringLiteral("Iatf5"), QStringLiteral("Dg5"), QStringLiteral("Iatf Genérico"),
    QStringLiteral("Animais Iatf Genérico"), QStringLiteral("Dg Genérico"),
};

void TAlteracaoDadosAnimalIatf::Validar(const TRecordAnimalIatf &registro)
{
    QString msg;
    auto regra = [&msg](bool quebrada, const char *texto) {
        if (quebrada)
            msg += QString::fromUtf8(texto) + QLatin1Char('\r');
    };
    regra(registro.numero_animal.trimmed().isEmpty(), "* É necessário informar o número do animal.");
    regra(registro.id_raca == 0, "* É necessário informar a raça do animal.");
    regra(registro.id_categoria_partos == 0, "* É necessário informar a categoria de partos do animal.");
    regra(registro.id_lote == 0, "* É necessário informar o lote do animal.");
    if (!msg.isEmpty())
        throw Exception(msg);
}

void TAlteracaoDadosAnimalIatf::Gravar(const TRecordAnimalIatf &registro)
{
    Validar(registro);
    if (frmSimpleProgress) {
        frmSimpleProgress->SetTitle(QStringLiteral("Aguarde... gravando os dados."));
        frmSimpleProgress->Reset();
        frmSimpleProgress->SetMax(int(TabelasAlteracaoDadosIatf.size()));
    }
    // One correction is one unit: the animal never shows two numbers in its lot.
    TTransaction unidade;
    const QString valores = QStringLiteral(" SET numero_animal = ") + SqlTextLiteral(registro.numero_animal) +
                            QStringLiteral(", numero_chip = ") + SqlTextLiteral(registro.numero_chip) +
                            QStringLiteral(", id_raca = ") + SqlIntLiteral(registro.id_raca) +
                            QStringLiteral(", id_categoria_partos = ") + SqlIntLiteral(registro.id_categoria_partos) +
                            QStringLiteral(" WHERE(id_animal = ") + QString::number(registro.id_animal) +
                            QStringLiteral(" AND id_lote = ") + QString::number(registro.id_lote) +
                            QStringLiteral(");");
    for (int i = 0; i < TabelasAlteracaoDadosIatf.size(); ++i) {
        Query.SQL = QStringLiteral("UPDATE ") + TabelasAlteracaoDadosIatf.at(i) + valores;
        Query.ExecSQL();
        if (frmSimpleProgress) {
            frmSimpleProgress->SetSubTitle(NomesTabelasAlteracaoDadosIatf.at(i));
            frmSimpleProgress->SetPosition(i + 1);
        }
        Delay::Wait(300);
    }
    const QString rodada = TabelaRodadaIatf(TipoIatf);
    if (!rodada.isEmpty()) {
        Query.SQL = QStringLiteral("UPDATE %1 SET alt_dados = 1 WHERE id_animal = %2;")
                        .arg(rodada, QString::number(registro.id_animal));
        Query.ExecSQL();
    }
    unidade.Commit();
}
