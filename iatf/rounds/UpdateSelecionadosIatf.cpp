#include "iatf/rounds/UpdateSelecionadosIatf.h"

#include "core/ComandoPreparado.h"
#include "core/UnidadesPorRegistro.h"
#include "iatf/rounds/AnimalDescarteRefugoIatf.h"
#include "iatf/rounds/UploadsPendentes.h"
#include "platform/BusyWindow.h"
#include "platform/Exceptions.h"

TUpdateSelecionadosIatf::TUpdateSelecionadosIatf() = default;

TUpdateSelecionadosIatf::~TUpdateSelecionadosIatf() = default;

QString TUpdateSelecionadosIatf::NomeTabela() const { return TabelaRodadaIatf(TipoIatf); }

QString TUpdateSelecionadosIatf::tabela() const
{
    const QString t = NomeTabela();
    if (t.isEmpty())
        Raise(QStringLiteral("Rodada de IATF inválida: %1.").arg(TipoIatf));
    return t;
}

QStringList TUpdateSelecionadosIatf::TabelasDoAnimal()
{
    return {QStringLiteral("tb_iatf1"), QStringLiteral("tb_iatf2"), QStringLiteral("tb_iatf3"),
            QStringLiteral("tb_iatf4"), QStringLiteral("tb_iatf5"), QStringLiteral("tb_dg1"),
            QStringLiteral("tb_dg2"),   QStringLiteral("tb_dg3"),   QStringLiteral("tb_dg4"),
            QStringLiteral("tb_dg5"),   QStringLiteral("tb_animais_iatf_generico"),
            QStringLiteral("tb_iatf_generico"), QStringLiteral("tb_animais_dg_generico_iatf")};
}

QString TUpdateSelecionadosIatf::PartidaInformada() const
{
    const QString partida = Registro.partida_touro.trimmed();
    return partida == QStringLiteral("Não Informado") ? QString() : partida;
}

TComandoPreparado &TUpdateSelecionadosIatf::comando(const QString &sql)
{
    auto &c = m_comandos[sql];
    if (!c)
        c = std::make_unique<TComandoPreparado>(sql);
    return *c;
}

void TUpdateSelecionadosIatf::alterarColuna(const QString &atribuicao, const QVariant &valor, qint32 IdAnimal)
{
    comando(QStringLiteral("UPDATE %1 SET %2 WHERE id_animal = ?;").arg(tabela(), atribuicao)).Executar({valor, IdAnimal});
}

void TUpdateSelecionadosIatf::propagar(const char *coluna, qint32 valor, qint32 IdAnimal)
{
    for (const QString &t : TabelasDoAnimal())
        comando(QStringLiteral("UPDATE %1 SET %2 = ? WHERE id_animal = ?;").arg(t, QLatin1String(coluna)))
            .Executar({valor, IdAnimal});
}

void TUpdateSelecionadosIatf::AlterarRaca(qint32 IdAnimal)
{
    alterarColuna(QStringLiteral("id_raca = ?, alt_raca = 1"), Registro.id_raca, IdAnimal);
    PropagarRaca(IdAnimal);
}

void TUpdateSelecionadosIatf::AlterarCategoriaPartos(qint32 IdAnimal)
{
    alterarColuna(QStringLiteral("id_categoria_partos = ?, alt_categoria_partos = 1"), Registro.id_categoria_partos,
                  IdAnimal);
    PropagarCategoriaPartos(IdAnimal);
}

void TUpdateSelecionadosIatf::PropagarRaca(qint32 IdAnimal) { propagar("id_raca", Registro.id_raca, IdAnimal); }

void TUpdateSelecionadosIatf::PropagarCategoriaPartos(qint32 IdAnimal)
{
    propagar("id_categoria_partos", Registro.id_categoria_partos, IdAnimal);
}

#define ALTERAR_COLUNA(Metodo, coluna)                                                                                 \
    void TUpdateSelecionadosIatf::Metodo(qint32 IdAnimal)                                                              \
    {                                                                                                                  \
        alterarColuna(QStringLiteral(#coluna " = ?"), Registro.coluna, IdAnimal);                                     \
    }
ALTERAR_COLUNA(AlterarTouro, id_touro)
ALTERAR_COLUNA(AlterarInseminador, id_inseminador)
ALTERAR_COLUNA(AlterarTecnico, id_tecnico)
ALTERAR_COLUNA(AlterarExperimento, id_experimento)
ALTERAR_COLUNA(AlterarTratamento, id_tratamento)
ALTERAR_COLUNA(AlterarStatusImplante, status_implante)
ALTERAR_COLUNA(AlterarCiclicidade, ciclicidade)
ALTERAR_COLUNA(AlterarTipoSaidaBrete, tipo_saida_brete)
ALTERAR_COLUNA(AlterarUsoImplante, uso_implante)
ALTERAR_COLUNA(AlterarDescongeladorSemen, descongelador_semen)
ALTERAR_COLUNA(AlterarPresencaBezerro, presenca_bezerro)
ALTERAR_COLUNA(AlterarSuplementoP4, suplemento_p4)
ALTERAR_COLUNA(AlterarSuplementoGordura, suplemento_gordura)
ALTERAR_COLUNA(AlterarVacinaReprodutiva, vacina_reprodutiva)
ALTERAR_COLUNA(AlterarSuplementoVitaminico, suplemento_vitaminico)
#undef ALTERAR_COLUNA

void TUpdateSelecionadosIatf::AlterarPartida(qint32 IdAnimal)
{
    alterarColuna(QStringLiteral("partida_touro = ?"), PartidaInformada(), IdAnimal);
}

void TUpdateSelecionadosIatf::AlterarAnimal(qint32 IdAnimal)
{
    const TRecordUpdateSelecionadosIatf &r = Registro;
    using T = TUpdateSelecionadosIatf;
    bool alterou = false;
    auto se = [&](bool informado, void (T::*alterar)(qint32)) {
        if (informado) {
            (this->*alterar)(IdAnimal);
            alterou = true;
        }
    };
    se(r.id_raca != 0, &T::AlterarRaca);
    se(r.id_categoria_partos != 0, &T::AlterarCategoriaPartos);
    se(r.id_touro != 0, &T::AlterarTouro);
    se(!PartidaInformada().isEmpty(), &T::AlterarPartida);
    se(r.id_inseminador != 0, &T::AlterarInseminador);
    se(r.id_tecnico != 0, &T::AlterarTecnico);
    se(r.id_experimento != 0, &T::AlterarExperimento);
    se(r.id_tratamento != 0, &T::AlterarTratamento);
    se(r.status_implante >= 0, &T::AlterarStatusImplante);
    se(r.ciclicidade >= 0, &T::AlterarCiclicidade);
    se(r.tipo_saida_brete >= 0, &T::AlterarTipoSaidaBrete);
    se(r.uso_implante >= 0, &T::AlterarUsoImplante);
    se(r.descongelador_semen >= 0, &T::AlterarDescongeladorSemen);
    se(r.presenca_bezerro >= 0, &T::AlterarPresencaBezerro);
    se(r.suplemento_p4 >= 0, &T::AlterarSuplementoP4);
    se(r.suplemento_gordura >= 0, &T::AlterarSuplementoGordura);
    se(r.vacina_reprodutiva >= 0, &T::AlterarVacinaReprodutiva);
    se(r.suplemento_vitaminico >= 0, &T::AlterarSuplementoVitaminico);
    // The round changed here is sent again (its alt_ flags mark a new breed or
    // category for the service): its queue row goes with the change.
    if (alterou)
        RegistrarUploadAnimalIatf(tabela(), IdAnimal);
}

void TUpdateSelecionadosIatf::Executar()
{
    const int total = int(IdsAnimais.size());
    if (frmSimpleProgress) {
        frmSimpleProgress->SetTitle(QStringLiteral("Aguarde... gravando os dados."));
        frmSimpleProgress->Reset();
        frmSimpleProgress->SetMax(total);
    }
    ExecutarUnidadesPorRegistro(
        total, [this](int i) { AlterarAnimal(IdsAnimais.at(i)); },
        [total](int feitos) {
            if (frmSimpleProgress) {
                frmSimpleProgress->SetPosition(feitos);
                frmSimpleProgress->SetSubTitle(QStringLiteral("%1/%2").arg(feitos).arg(total));
            }
            ProcessMessages();
        });
}
