/*
 * Reads, writes and applies row 1 of a lot kind's field-settings table, and builds the window
 * where the user ticks which optional inputs are in use. TConfiguracaoCampos builds its SQL from
 * the table name and the field list, inserting the defaults before loading or saving when row 1 is
 * missing. AplicarValores walks the fields in order and finds each control by object name in the
 * attached form. The window loads the switches into its boxes when shown, and Gravar saves them
 * and applies them to the form that opened it.
 */
#include "rounds/ConfiguracaoCampos.h"

#include "core/DataModuleMain.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

TConfiguracaoCampos::TConfiguracaoCampos(const char *tabela, const QList<CampoConfiguracao> &campos)
    : m_tabela(tabela), m_campos(campos)
{
}

bool TConfiguracaoCampos::ExisteConfiguracao()
{
    // Only row 1 is looked for; the row counts as present when the id read back is above zero.
    Query.SQL = QStringLiteral("SELECT id FROM %1 WHERE id = 1 LIMIT 1;").arg(QLatin1String(m_tabela));
    Query.Open();
    const bool existe = Query.FieldByName(QStringLiteral("id")).AsInteger() > 0;
    Query.Close();
    return existe;
}

void TConfiguracaoCampos::InserirConfiguracaoPadrao()
{
    // The id is set to 1 explicitly, so the inserted row is the one the other methods read. Fields
    // a (padrao 1) and b (padrao 0) give INSERT INTO t(id, a, b) VALUES(1, 1, 0).
    QStringList colunas{QStringLiteral("id")}, valores{QStringLiteral("1")};
    for (const CampoConfiguracao &c : m_campos) {
        colunas << QLatin1String(c.coluna);
        valores << QString::number(c.padrao);
    }
    Query.SQL = QStringLiteral("INSERT INTO %1(%2) VALUES(%3);")
                    .arg(QLatin1String(m_tabela), colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
    Query.ExecSQL();
}

QList<qint32> TConfiguracaoCampos::CarregarValores()
{
    if (!ExisteConfiguracao())
        InserirConfiguracaoPadrao();
    // Each field's column is read by name, so the values come back in field order whatever the
    // table's column order.
    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE id = 1 LIMIT 1;").arg(QLatin1String(m_tabela));
    Query.Open();
    QList<qint32> valores;
    for (const CampoConfiguracao &c : m_campos)
        valores << Query.FieldByName(QLatin1String(c.coluna)).AsInteger();
    Query.Close();
    return valores;
}

void TConfiguracaoCampos::GravarValores(const QList<qint32> &valores)
{
    // Without row 1 the update would change nothing while the save looks done.
    TTransaction unidade;
    // The check, the insert and the update run inside one unit that is committed only after the
    // update.
    if (!ExisteConfiguracao())
        InserirConfiguracaoPadrao();
    QStringList partes;
    // Pairs stop at the shorter list: with 3 fields and 2 values, only the first two columns are
    // set and the third keeps its stored value.
    for (qsizetype i = 0; i < m_campos.size() && i < valores.size(); ++i)
        partes << QStringLiteral("%1 = %2").arg(QLatin1String(m_campos[i].coluna), QString::number(valores[i]));
    Query.SQL = QStringLiteral("UPDATE %1 SET %2 WHERE id = 1;").arg(QLatin1String(m_tabela), partes.join(QStringLiteral(", ")));
    Query.ExecSQL();
    unidade.Commit();
}

void TConfiguracaoCampos::AplicarValores(const QList<qint32> &valores)
{
    if (!Formulario)
        return;
    for (qsizetype i = 0; i < m_campos.size() && i < valores.size(); ++i) {
        const CampoConfiguracao &c = m_campos[i];
        // Any nonzero value counts as on here, while FormShow ticks a box only for exactly 1.
        const bool ligado = valores[i] != 0;
        QWidget *w = Formulario->findChild<QWidget *>(QLatin1String(c.controle));
        if (!w)
            continue;
        // A box's own handler switches the inputs it stands for.
        if (auto *chk = qobject_cast<QCheckBox *>(w)) {
            chk->setChecked(ligado);
            continue;
        }
        // Off paints Base and Button silver in all three colour groups, so the grey shows whether
        // the form is active, inactive or the control is disabled. On restores the application's
        // default colours for that widget.
        QPalette p = w->palette();
        const QPalette padrao = QApplication::palette(w);
        for (QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (QPalette::ColorRole papel : {QPalette::Base, QPalette::Button})
                p.setColor(grupo, papel, ligado ? padrao.color(grupo, papel) : QColor(0xC0, 0xC0, 0xC0));
        w->setPalette(p);
        // A required input switched off could never be filled: it keeps only the grey.
        w->setEnabled(ligado || c.exigido);
    }
}

void TConfiguracaoCampos::AplicarConfiguracao() { AplicarValores(CarregarValores()); }

TfrmConfiguracoesCampos::TfrmConfiguracoesCampos(const Tipo &tipo, const QList<CampoConfiguracao> &campos,
                                                 QWidget *parent)
    : Form(parent), m_tabela(tipo.tabela), m_campos(campos)
{
    setObjectName(QLatin1String(tipo.nome));
    setWindowTitle(QString::fromUtf8(tipo.titulo));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    gbCampos = new QGroupBox(QString::fromUtf8(tipo.grupo), this);
    gbCampos->setObjectName(QLatin1String(tipo.nomeGrupo));
    auto *grade = new QGridLayout(gbCampos);
    for (qsizetype i = 0; i < campos.size(); ++i) {
        auto *chk = new QCheckBox(QString::fromUtf8(campos[i].legenda), gbCampos);
        chk->setObjectName(QLatin1String(campos[i].caixa));
        m_caixas << chk;
        // Boxes fill each column top to bottom: with linhas 4, index 5 goes to row 1, column 1.
        grade->addWidget(chk, int(i) % tipo.linhas, int(i) / tipo.linhas);
    }
    // ordemTab holds field positions, and each consecutive pair chains one box's Tab to the next.
    // An empty or one-entry list leaves the creation order.
    for (qsizetype i = 1; i < tipo.ordemTab.size(); ++i)
        setTabOrder(m_caixas[tipo.ordemTab[i - 1]], m_caixas[tipo.ordemTab[i]]);

    btnGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {btnGravar, btnCancelar})
        b->setAutoDefault(false);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbCampos);
    lay->addLayout(botoes);

    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](bool) { btnGravarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](bool) { btnCancelarClick(); });
}

void TfrmConfiguracoesCampos::FormShow()
{
    // A temporary settings object reads the row afresh on every show, inserting the defaults when
    // it is missing.
    const QList<qint32> valores = TConfiguracaoCampos(m_tabela, m_campos).CarregarValores();
    for (qsizetype i = 0; i < m_caixas.size(); ++i)
        m_caixas[i]->setChecked(i < valores.size() && valores[i] == 1);
}

void TfrmConfiguracoesCampos::btnGravarClick()
{
    QList<qint32> valores;
    // Boxes map to fields by position, each saved as 1 or 0.
    for (QCheckBox *chk : m_caixas)
        valores << (chk->isChecked() ? 1 : 0);
    try {
        TConfiguracaoCampos configuracao(m_tabela, m_campos);
        // When no form is set or it is gone, AplicarValores returns at once and only the save
        // takes effect.
        configuracao.DefinirFormulario(Formulario);
        configuracao.GravarValores(valores);
        configuracao.AplicarValores(valores);
    } catch (const Exception &e) {
        // The ticks stay as typed, so the user can try again or cancel.
        Dialogs::Error(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message());
        return;
    }
    // The window closes with mrOk only after both the save and the apply succeeded.
    SetModalResult(mrOk);
}

void TfrmConfiguracoesCampos::btnCancelarClick() { SetModalResult(mrCancel); }
