#include "iatf/rounds/ConfiguracaoIatf.h"

#include "core/DataModuleMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QPalette>

using R = TRecordConfiguracaoIatf;

const OpcaoIatf OpcoesIatf[16] = {
    {"opt_ecc", &R::opt_ecc, "chkEcc", " Ecc", "edEcc"},
    {"op_peso_kg", &R::op_peso_kg, "chkPesoKg", " Peso Kg", "edPesoAnimalKg"},
    {"opt_tipo_saida_brete", &R::opt_tipo_saida_brete, "chkTipoSaidaBrete", " Tipo Saída Brete", "cbTipoSaidaBrete"},
    {"opt_temperatura_retal", &R::opt_temperatura_retal, "chkTemperaturaRetal", " Temperatura Retal",
     "edTemperaturaRetal"},
    {"opt_escore_cio", &R::opt_escore_cio, "chkEscoreCio", " Escore de Cio", "cbEscoreCio"},
    {"opt_ciclicidade", &R::opt_ciclicidade, "chkCiclicidade", " Ciclicidade", "cbCiclicidade"},
    {"opt_presenca_bezerro", &R::opt_presenca_bezerro, "chkPresencaBezerro", " Presença Bezerro",
     "cbPresencaBezerro"},
    {"opt_vacina_reprodutiva", &R::opt_vacina_reprodutiva, "chkVacinaReprodutiva", " Vacina Reprodutiva",
     "cbVacinaReprodutiva"},
    {"opt_descongelador_semen", &R::opt_descongelador_semen, "chkDescongeladorSemen", " Descongelador Semen",
     "cbDescongeladorSemen"},
    {"opt_diametro_folicular", &R::opt_diametro_folicular, "chkDiametroFolicular", " Diâmetro Folicular",
     "chkDiametroFolicular"},
    {"opt_experimento", &R::opt_experimento, "chkExperimento", " Experimento", "cbExperimentos"},
    {"opt_tratamento", &R::opt_tratamento, "chkTratamento", " Tratamento", "cbTratamentos"},
    {"opt_observacao", &R::opt_observacao, "chkObservacao", " Observação", "edObservacao"},
    {"opt_inseminador", &R::opt_inseminador, "chkInseminador", " Inseminador", "cbInseminadores", true},
    {"opt_tecnico", &R::opt_tecnico, "chkTecnico", " Tecnico", "cbTecnicos", true},
    {"opt_status_implante", &R::opt_status_implante, "chkStatusImplante", " Status Implante", "cbStatusImplante"},
};

bool TConfiguracaoIatf::ExisteConfiguracao()
{
    Query.SQL = QStringLiteral("SELECT id FROM tb_configuracoes_iatf WHERE id = 1 LIMIT 1;");
    Query.Open();
    const bool existe = Query.FieldByName(QStringLiteral("id")).AsInteger() > 0;
    Query.Close();
    return existe;
}

void TConfiguracaoIatf::InserirConfiguracaoPadrao()
{
    Query.SQL = QStringLiteral(
        "INSERT INTO tb_configuracoes_iatf(id, opt_ecc, op_peso_kg, opt_ciclicidade, opt_escore_cio, "
        "opt_status_implante, opt_presenca_bezerro, opt_tipo_saida_brete, opt_temperatura_retal, "
        "opt_vacina_reprodutiva, opt_descongelador_semen, opt_diametro_folicular, opt_experimento, opt_tratamento, "
        "opt_observacao, opt_inseminador, opt_tecnico) VALUES(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1);");
    Query.ExecSQL();
}

void TConfiguracaoIatf::Carregar(TRecordConfiguracaoIatf &registro)
{
    if (!ExisteConfiguracao())
        InserirConfiguracaoPadrao();
    Query.SQL = QStringLiteral("SELECT * FROM tb_configuracoes_iatf WHERE id = 1 LIMIT 1;");
    Query.Open();
    for (const OpcaoIatf &o : OpcoesIatf)
        registro.*o.campo = Query.FieldByName(QLatin1String(o.coluna)).AsInteger();
    Query.Close();
}

void TConfiguracaoIatf::Gravar(const TRecordConfiguracaoIatf &registro)
{
    // Without row 1 the update would change nothing while the save looks done.
    TTransaction unidade;
    if (!ExisteConfiguracao())
        InserirConfiguracaoPadrao();
    const R &r = registro;
    Query.SQL = QStringLiteral(
                    "UPDATE tb_configuracoes_iatf SET opt_ecc =%1, op_peso_kg = %2, opt_ciclicidade = %3, "
                    "opt_escore_cio = %4, opt_status_implante = %5, opt_presenca_bezerro = %6, "
                    "opt_tipo_saida_brete = %7, opt_temperatura_retal = %8, opt_vacina_reprodutiva = %9, "
                    "opt_descongelador_semen = %10, opt_diametro_folicular = %11, opt_experimento = %12, "
                    "opt_tratamento = %13, opt_observacao = %14, opt_inseminador = %15, opt_tecnico = %16 "
                    "WHERE id = 1;")
                    .arg(r.opt_ecc)
                    .arg(r.op_peso_kg)
                    .arg(r.opt_ciclicidade)
                    .arg(r.opt_escore_cio)
                    .arg(r.opt_status_implante)
                    .arg(r.opt_presenca_bezerro)
                    .arg(r.opt_tipo_saida_brete)
                    .arg(r.opt_temperatura_retal)
                    .arg(r.opt_vacina_reprodutiva)
                    .arg(r.opt_descongelador_semen)
                    .arg(r.opt_diametro_folicular)
                    .arg(r.opt_experimento)
                    .arg(r.opt_tratamento)
                    .arg(r.opt_observacao)
                    .arg(r.opt_inseminador)
                    .arg(r.opt_tecnico);
    Query.ExecSQL();
    unidade.Commit();
}

void TConfiguracaoIatf::AplicarOpcoes(const TRecordConfiguracaoIatf &registro)
{
    if (!Formulario)
        return;
    for (const OpcaoIatf &o : OpcoesIatf) {
        const bool ligado = registro.*o.campo != 0;
        if (qstrcmp(o.controle, "chkDiametroFolicular") == 0) {
            // The form's own handler of this box switches the diameter inputs.
            if (auto *chk = Formulario->findChild<QAbstractButton *>(QLatin1String(o.controle)))
                chk->setChecked(ligado);
            continue;
        }
        QWidget *w = Formulario->findChild<QWidget *>(QLatin1String(o.controle));
        if (!w)
            continue;
        QPalette p = w->palette();
        const QPalette padrao = QApplication::palette(w);
        for (QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (QPalette::ColorRole papel : {QPalette::Base, QPalette::Button})
                p.setColor(grupo, papel, ligado ? padrao.color(grupo, papel) : QColor(0xC0, 0xC0, 0xC0));
        w->setPalette(p);
        // A required input switched off could never be filled: it keeps only the grey.
        w->setEnabled(ligado || o.exigido);
    }
}

void TConfiguracaoIatf::AplicarConfiguracao()
{
    TRecordConfiguracaoIatf registro;
    Carregar(registro);
    AplicarOpcoes(registro);
}
