#include "Temporada.h"

#include "breeding_stock/ListaColetaOvulos.h"
#include "diagnosis/AberturaDg.h"
#include "iatf/rounds/AnimaisIatfRodadaCadastro.h"
#include "iatf/rounds/JanelaAlteracaoDadosAnimalIatf.h"
#include "tetf/diagnosis/EdicaoDgTetf.h"
#include "tetf/diagnosis/LocalizarAnimaisDgTetf.h"
#include "tetf/diagnosis/JanelaAlteracaoDadosAnimalDgTetf.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The embryo and the corpus luteum one round's recipients get, typed as the technician
// picks them: each round another choice, so that a member swapped or left out shows.
struct Embriao
{
    const char *tipo;      // the start of the entry typed: "1" fresh, "2" direct transfer, "3" vitrified
    const char *estagio;   // fresh only
    const char *qualidade; // fresh and vitrified
    const char *corpoLuteo;
    const char *aspiracao; // ddmmyyyy
};

Embriao embriaoDe(const QString &operacao, int lote)
{
    if (lote != F::PreLoteTetf) // the generic transfer of a merged lot
        return {"1", "2", "G3", "E2", "01042026"};
    if (operacao == QLatin1String("TETF1"))
        return {"1", "4", "G2", "D2", "03032026"};
    if (operacao == QLatin1String("TETF2"))
        return {"3", nullptr, "G3", "E1", "10042026"};
    if (operacao == QLatin1String("TETF3"))
        return {"2", nullptr, nullptr, "D3", "14052026"};
    return {"1", "6", "G1", "E3", "18062026"};
}

void tocar(QWidget *caixa, const QString &texto)
{
    caixa->setFocus();
    QTest::keyClicks(caixa, texto);
    processar();
}


QString texto(const QJsonValue &v) { return v.toVariant().toString(); }

// The reader works as a keyboard while a correction is typed: the chip box takes input.
struct LeitorUsb
{
    LeitorUsb() { TLeitorBastao::GetInstance()->TipoLeitor = tpUsb; }
    ~LeitorUsb() { TLeitorBastao::GetInstance()->TipoLeitor = tpNenhum; }
};

// Number and chip typed in a correction window after the prefixes "C-" and "X-", Angus
// and "Primípara" chosen, all by keyboard.
template <typename J>
void corrigirIdentificacao(J *j, std::function<void(const QString &)> digitarNaCaixa)
{
    if (!Ativar(j))
        return;
    j->edNumero->setFocus();
    j->edNumero->selectAll();
    digitarNaCaixa(QStringLiteral("C-"));
    QVERIFY(!j->edNumeroChip->isReadOnly()); // the reader works as a keyboard
    j->edNumeroChip->setFocus();
    j->edNumeroChip->selectAll();
    digitarNaCaixa(QStringLiteral("X-"));
    escolher(j->cbRacas, QStringLiteral("Ang"));
    escolher(j->cbCategoriasParto, QStringLiteral("Pri"));
    j->btnGravar->setFocus();
    Tecla(Qt::Key_Space);
}

} // namespace

// The run's text typed where the focus is after a prefix the season searches by; the
// emoji run fills the box to its limit with the emoji last.
void tst_Temporada::digitarComPrefixo(const QString &prefixo)
{
    digitar(prefixo);
    auto *caixa = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (m_execucao == "emoji" && caixa && caixa->maxLength() < 32767)
        digitar(QString(qMax(0, caixa->maxLength() - int(prefixo.size()) - 1), QLatin1Char('e'))
                + QString::fromUtf8("\xF0\x9F\x90\x84"));
    else
        digitar(m_texto);
}

// The embryo, corpus luteum and aspiration date typed in a recipient's transfer form;
// what the upload of the round must carry of her (by her id), as typed, is kept with the donor,
// bull and technician the step gave her.
void tst_Temporada::digitarEmbriao(TfrmAnimaisTetfRodadaCadastro *a, int lote, const QString &operacao, int touro,
                                   int doadora, int tecnico)
{
    const Embriao e = embriaoDe(operacao, lote);
    tocar(a->cbCorpoLuteo, QLatin1String(e.corpoLuteo));
    tocar(a->cbTipoEmbriao, QLatin1String(e.tipo));
    if (e.estagio)
        tocar(a->cbEstagioEmbriao, QLatin1String(e.estagio));
    if (e.qualidade)
        tocar(a->cbQualidadeEmbriao, QLatin1String(e.qualidade));
    a->edDataAspiracao->setFocus();
    a->edDataAspiracao->selectAll();
    QTest::keyClicks(a->edDataAspiracao, QLatin1String(e.aspiracao));
    processar();
    const QDate aspiracao = QDate::fromString(QLatin1String(e.aspiracao), QStringLiteral("ddMMyyyy"));
    // What the boxes show is what was meant: a choice that did not take is the test's fault.
    QCOMPARE(a->cbCorpoLuteo->currentText(), QLatin1String(e.corpoLuteo));
    QVERIFY2(a->cbTipoEmbriao->currentText().startsWith(QLatin1String(e.tipo)), qPrintable(a->cbTipoEmbriao->currentText()));
    QCOMPARE(a->edDataAspiracao->Date().ToDate(), aspiracao);
    QJsonObject esperado{{"corpo_luteo", QLatin1String(e.corpoLuteo)},
                         {"classe_embriao", QString(QLatin1Char(e.tipo[0]))},
                         {"data_aspiracao", aspiracao.toString(Qt::ISODate)},
                         {"id_doadora", QString::number(doadora)},
                         {"id_touro", QString::number(touro)},
                         {"id_tecnico", QString::number(tecnico)}};
    if (e.estagio) {
        QVERIFY2(a->cbEstagioEmbriao->currentText().startsWith(QLatin1String(e.estagio)),
                 qPrintable(a->cbEstagioEmbriao->currentText()));
        esperado.insert(QStringLiteral("estagio_embriao"), QString(QLatin1Char(e.estagio[0])));
    }
    if (e.qualidade) {
        QCOMPARE(a->cbQualidadeEmbriao->currentText(), QLatin1String(e.qualidade));
        esperado.insert(QStringLiteral("qualidade_embriao"), QLatin1String(e.qualidade));
    }
    QVERIFY(a->IdAnimal != 0);
    m_camposTetf.insert(QStringLiteral("%1:%2:%3").arg(QString::number(lote), operacao, QString::number(a->IdAnimal)), esperado);
}

// A recipient of a TETF round upload carries every member typed for her.
void tst_Temporada::conferirCamposTetf(int lote, const QString &operacao, const QJsonObject &animal)
{
    const QString chave = QStringLiteral("%1:%2:%3")
                              .arg(QString::number(lote), operacao,
                                   texto(animal.value(QStringLiteral("id_animal"))));
    if (!m_camposTetf.contains(chave))
        return;
    const QJsonObject esperado = m_camposTetf.take(chave);
    for (auto it = esperado.constBegin(); it != esperado.constEnd(); ++it)
        QVERIFY2(texto(animal.value(it.key())) == it.value().toString(),
                 qPrintable(QStringLiteral("%1 %2: enviado \"%3\", digitado \"%4\"")
                                .arg(chave, it.key(), texto(animal.value(it.key())), it.value().toString())));
}

QStringList tst_Temporada::camposTetfNaoRecebidos() const { return m_camposTetf.keys(); }

// The donor's own upload carries her whole, as she was typed: every column it sends.
void tst_Temporada::conferirDoadoraEnviada(const QJsonObject &doadora)
{
    const QJsonObject esperada{{"id", -1},
                               {"id_fazenda", F::Fazenda},
                               {"id_raca", 1},
                               {"nome_doadora", QStringLiteral("MIMOSA ") + m_t.doadoraEnviada},
                               {"rgd", QStringLiteral("RGD-77")},
                               {"ativo", 1},
                               {"codigo_gen", QJsonValue::Null}};
    QCOMPARE(QJsonDocument(doadora).toJson(QJsonDocument::Compact), QJsonDocument(esperada).toJson(QJsonDocument::Compact));
    m_doadoraEnviada = true;
}

namespace {
// Every table of a lot where an animal's identification is kept, of each kind.
const QStringList kTabelasIatf{QStringLiteral("tb_iatf1"),         QStringLiteral("tb_dg1"),
                               QStringLiteral("tb_iatf2"),         QStringLiteral("tb_dg2"),
                               QStringLiteral("tb_iatf3"),         QStringLiteral("tb_dg3"),
                               QStringLiteral("tb_iatf4"),         QStringLiteral("tb_dg4"),
                               QStringLiteral("tb_iatf5"),         QStringLiteral("tb_dg5"),
                               QStringLiteral("tb_iatf_generico"), QStringLiteral("tb_animais_iatf_generico"),
                               QStringLiteral("tb_animais_dg_generico_iatf")};
const QStringList kTabelasTetf{QStringLiteral("tb_tetf1"), QStringLiteral("tb_tedg1"),         QStringLiteral("tb_tetf2"),
                               QStringLiteral("tb_tedg2"), QStringLiteral("tb_tetf3"),         QStringLiteral("tb_tedg3"),
                               QStringLiteral("tb_tetf4"), QStringLiteral("tb_tedg4"),         QStringLiteral("tb_tetf_generico"),
                               QStringLiteral("tb_animais_dg_generico_tetf")};

// An animal's row in each table that holds it, column by column.
QMap<QString, QVariantMap> linhasDoAnimal(const FreshDatabase &db, const QStringList &tabelas, int lote, qint32 id)
{
    QMap<QString, QVariantMap> linhas;
    for (const QString &tabela : tabelas) {
        QSqlQuery q(db.db());
        if (!q.exec(QStringLiteral("SELECT * FROM %1 WHERE id_lote = %2 AND id_animal = %3")
                        .arg(tabela, QString::number(lote), QString::number(id))))
            qFatal("linhasDoAnimal: %s", qPrintable(q.lastError().text()));
        if (!q.next())
            continue;
        QVariantMap linha;
        for (int c = 0; c < q.record().count(); ++c)
            linha.insert(q.record().fieldName(c), q.value(c));
        linhas.insert(tabela, linha);
    }
    return linhas;
}

QString emTexto(const QVariantMap &linha)
{
    QStringList t;
    for (auto it = linha.cbegin(); it != linha.cend(); ++it)
        t << it.key() + QLatin1Char('=') + (it.value().isNull() ? QStringLiteral("null") : it.value().toString());
    return t.join(QLatin1Char('|'));
}

// A sheet row's first cells as "type:value", row n counted from 1.
QStringList celulasDaLinha(const AbaLida &aba, int n, int colunas)
{
    QStringList celulas;
    for (int c = 0; c < colunas; ++c) {
        const CelulaLida cel = aba.celula(leitura::ref(n - 1, c));
        celulas << cel.tipo + QLatin1Char(':')
                       + (cel.tipo == QLatin1String("texto") ? cel.texto
                          : cel.tipo == QLatin1String("vazia") ? QString()
                                                               : QString::number(cel.numero));
    }
    return celulas;
}
} // namespace

// A correction leaves every table of the lot holding her as it was but for her number,
// chip, breed and calving category, written out; the corrected round's row is marked.
void tst_Temporada::conferirCorrecao(const QStringList &tabelas, int lote, qint32 id, const QMap<QString, QVariantMap> &antes,
                                     const QString &colunaNumero, const QString &marcada)
{
    const QMap<QString, QVariantMap> depois = linhasDoAnimal(*m_db, tabelas, lote, id);
    QCOMPARE(depois.keys(), antes.keys());
    // The breed and category chosen are others than she had.
    QCOMPARE(antes.value(marcada).value(QStringLiteral("id_raca")).toInt(), 1);
    QCOMPARE(antes.value(marcada).value(QStringLiteral("id_categoria_partos")).toInt(), 1);
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
        QVariantMap esperada = it.value();
        esperada.insert(colunaNumero, QStringLiteral("C-") + m_t.numero);
        esperada.insert(QStringLiteral("numero_chip"), QStringLiteral("X-") + m_t.numero);
        esperada.insert(QStringLiteral("id_raca"), 2);
        esperada.insert(QStringLiteral("id_categoria_partos"), 2);
        if (it.key() == marcada)
            esperada.insert(QStringLiteral("alt_dados"), 1);
        QVERIFY2(emTexto(depois.value(it.key())) == emTexto(esperada),
                 qPrintable(it.key() + QStringLiteral(":\n  ") + emTexto(depois.value(it.key())) + QStringLiteral("\n  ")
                            + emTexto(esperada)));
    }
}

// An animal of insemination round n opened from the round's list (Enter on her row) and
// corrected with F2, while nothing of the lot waits to go up: number and chip typed with
// this run's text, breed and calving category chosen. Every table of the lot holds her
// so, the round is queued, and its upload carries the correction.
void tst_Temporada::corrigirDadosIatf(int idLote, int n, const QString &chip)
{
    ModalScript modal;
    const LeitorUsb leitor;
    const int caixas = int(m_caixas.size());
    const qint32 id = animalNoLote(idLote, chip);
    QVERIFY(id > 0);
    QCOMPARE(m_db->rows(QStringLiteral("SELECT nome_operacao FROM tb_uploads_iatf WHERE id_lote = %1").arg(idLote)), QStringList());
    QMap<QString, QVariantMap> antes;
    QStringList filaAntes;
    abrirLoteIatf(modal, idLote, [n](TfrmOperacoesLotesIatf *f) {
        if (!Ativar(f))
            return;
        f->BotoesRodada[n - 1]->setFocus();
        Tecla(Qt::Key_Space);
    });
    modal.on(QStringLiteral("TfrmControleIatf%1").arg(n), [id](Form *f) {
        auto *c = static_cast<TfrmControleRodada *>(f);
        if (!Ativar(c) || !c->tbListaAnimais->Locate(QStringLiteral("id_animal"), id))
            return int(mrCancel);
        c->GridAnimais->setFocus();
        Tecla(Qt::Key_Return);
        return int(mrCancel);
    });
    modal.on(QStringLiteral("TfrmAnimaisIatf%1Cadastro").arg(n), [&](Form *f) {
        if (!Ativar(f))
            return int(mrCancel);
        // As the round's windows leave her: opening them queues nothing.
        antes = linhasDoAnimal(*m_db, kTabelasIatf, idLote, id);
        filaAntes = m_db->rows(QStringLiteral("SELECT nome_operacao FROM tb_uploads_iatf WHERE id_lote = %1").arg(idLote));
        Tecla(Qt::Key_F2);
        return f->ModalResult();
    });
    modal.on<TfrmAlteracaoDadosAnimalIatf>([&](TfrmAlteracaoDadosAnimalIatf *j) {
        corrigirIdentificacao(j, [this](const QString &p) { digitarComPrefixo(p); });
        return j->ModalResult();
    });
    m_main->actOpenControleIatf->trigger();
    qInfo().noquote() << "Correção IATF" << n << modal.shown << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    QCOMPARE(textos(caixas), (QStringList{QStringLiteral("Confirma alterar os dados do animal?"),
                                         QStringLiteral("Registro alterado com sucesso.")}));
    QCOMPARE(filaAntes, QStringList());
    // Her rounds and diagnoses so far, all of them as they were but for the correction.
    QCOMPARE(antes.keys(), (QStringList{QStringLiteral("tb_dg1"), QStringLiteral("tb_dg2"), QStringLiteral("tb_dg3"),
                                        QStringLiteral("tb_dg4"), QStringLiteral("tb_iatf1"), QStringLiteral("tb_iatf2"),
                                        QStringLiteral("tb_iatf3"), QStringLiteral("tb_iatf4"), QStringLiteral("tb_iatf5")}));
    conferirCorrecao(kTabelasIatf, idLote, id, antes, QStringLiteral("numero_animal"), QStringLiteral("tb_iatf%1").arg(n));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT nome_operacao FROM tb_uploads_iatf WHERE id_lote = %1").arg(idLote)),
             QStringList{QStringLiteral("IATF%1").arg(n)});
    // The round goes up again as the service handed it back (texts trimmed), she as corrected.
    const QString rodada = QStringLiteral("%1:IATF%2:").arg(QString::number(idLote), QString::number(n));
    for (auto it = m_rodadasIatf.begin(); it != m_rodadasIatf.end(); ++it)
        if (it.key().startsWith(rodada)) {
            it.value().insert(QStringLiteral("obs_iatf"), m_t.notaEnviada.trimmed());
            m_rodadasRecebidas.remove(it.key());
        }
    auto &esperado = m_rodadasIatf[rodada + QString::number(id)];
    esperado.insert(QStringLiteral("numero_animal"), QStringLiteral("C-") + m_t.numeroEnviado);
    esperado.insert(QStringLiteral("numero_chip"), QStringLiteral("X-") + m_t.numeroEnviado);
    esperado.insert(QStringLiteral("id_raca"), QStringLiteral("2"));
    esperado.insert(QStringLiteral("id_categoria_partos"), QStringLiteral("2"));
    esperado.insert(QStringLiteral("alt_dados"), QStringLiteral("1"));
    // The lot's other rows changed too; the service applies the correction to them from
    // the marked round, which is the one queued.
    m_regras->Aceitar(QStringLiteral("tb_uploads_iatf"), {idLote});
    QVERIFY(regras(qPrintable(QStringLiteral("correção na IATF%1").arg(n))));
}

// A recipient of diagnosis n, on the lot as the service handed it back with nothing
// waiting to go up, found by F5 in the diagnosis opened again on its own day and by its
// technician, and corrected with F2 in her diagnosis form: number and chip typed with
// this run's text, breed and category chosen; the form is then closed without a new
// diagnosis. Every table of the lot holds her so, and the diagnosis upload carries it.
void tst_Temporada::corrigirDadosTetf(int n, const QString &numero)
{
    constexpr int kLote = F::PreLoteTetf;
    ModalScript modal;
    const LeitorUsb leitor;
    const int caixas = int(m_caixas.size());
    const QString onde = QStringLiteral("id_lote = %1 AND numero_receptora = %2").arg(QString::number(kLote), SqlTextLiteral(numero));
    const qint32 id = m_db->scalar(QStringLiteral("SELECT id_animal FROM tb_tedg%1 WHERE %2").arg(QString::number(n), onde)).toInt();
    QVERIFY(id != 0);
    QCOMPARE(m_db->rows(QStringLiteral("SELECT nome_operacao FROM tb_uploads_tetf WHERE id_lote = %1").arg(kLote)), QStringList());
    // Opened again on its day and by its technician, as she was diagnosed.
    const QStringList diaETecnico =
        m_db->rows(QStringLiteral("SELECT data_dg, id_tecnico_us FROM tb_tedg%1 WHERE %2").arg(QString::number(n), onde));
    QCOMPARE(diaETecnico.size(), 1);
    QMap<QString, QVariantMap> antes;
    QStringList filaAntes;
    QString mostrado;
    abrirLoteTetf(modal, kLote, [n](TfrmOperacoesLotesTetf *f) { f->BotoesDg[n - 1]->click(); });
    modal.on<TfrmAberturaDg>([&diaETecnico](TfrmAberturaDg *f) {
        const QDate d = QDate::fromString(diaETecnico.first().section(QLatin1Char(':'), 0, 0), Qt::ISODate);
        f->edDataDiagnostico->SetDate(TDateTime::EncodeDate(d.year(), d.month(), d.day()));
        f->cbTecnicos->SetKeyValue(diaETecnico.first().section(QLatin1Char(':'), 1).toLongLong());
        f->btnGravar->click();
        return int(mrNone);
    });
    modal.on(QStringLiteral("TfrmControleTetfDg%1").arg(n), [](Form *janela) {
        auto *f = static_cast<TfrmControleDg *>(janela);
        if (!Ativar(f))
            return int(mrCancel);
        f->GridAnimais->setFocus();
        Tecla(Qt::Key_F5);
        return int(mrNone);
    });
    localizarNumero(modal, QStringLiteral("TfrmLocalizarAnimaisDgTetf"), numero);
    modal.on(QStringLiteral("TfrmEdicaoDg%1Tetf").arg(n), [&](Form *f) {
        if (!Ativar(f))
            return int(mrCancel);
        antes = linhasDoAnimal(*m_db, kTabelasTetf, kLote, id);
        filaAntes = m_db->rows(QStringLiteral("SELECT nome_operacao FROM tb_uploads_tetf WHERE id_lote = %1").arg(kLote));
        Tecla(Qt::Key_F2);
        mostrado = f->findChild<QLineEdit *>(QStringLiteral("edNumeroReceptora"))->text();
        Ativar(f);
        Tecla(Qt::Key_Escape);
        return int(mrCancel);
    });
    modal.on<TfrmAlteracaoDadosAnimalDgTetf>([&](TfrmAlteracaoDadosAnimalDgTetf *j) {
        corrigirIdentificacao(j, [this](const QString &p) { digitarComPrefixo(p); });
        return j->ModalResult();
    });
    m_main->actOpenControleTetf->trigger();
    qInfo().noquote() << "Correção TETF DG" << n << modal.shown << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    QCOMPARE(textos(caixas), (QStringList{QStringLiteral("Confirma alterar os dados do animal?"),
                                         QStringLiteral("Registro alterado com sucesso.")}));
    // The diagnosis form is reached only through the round's opening, which queues it.
    QCOMPARE(filaAntes, QStringList{QStringLiteral("DG%1").arg(n)});
    // The form shows her as corrected, and every step of the lot stores her so.
    QCOMPARE(mostrado, QStringLiteral("C-") + m_t.numero);
    QCOMPARE(antes.keys(), (QStringList{QStringLiteral("tb_tedg1"), QStringLiteral("tb_tedg2"), QStringLiteral("tb_tedg3"),
                                        QStringLiteral("tb_tedg4"), QStringLiteral("tb_tetf1"), QStringLiteral("tb_tetf2"),
                                        QStringLiteral("tb_tetf3"), QStringLiteral("tb_tetf4")}));
    conferirCorrecao(kTabelasTetf, kLote, id, antes, QStringLiteral("numero_receptora"), QStringLiteral("tb_tedg%1").arg(n));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT nome_operacao FROM tb_uploads_tetf WHERE id_lote = %1").arg(kLote)),
             QStringList{QStringLiteral("DG%1").arg(n)});
    // The diagnosis goes up again as the service handed it back (notes trimmed); her
    // note under her new number.
    const QString prefixo = QStringLiteral("DG%1:").arg(n);
    for (auto it = m_tetfDigitado.begin(); it != m_tetfDigitado.end(); ++it)
        if (it.key().startsWith(prefixo))
            it.value() = it.value().trimmed();
    const QString antigo = prefixo + numeroEnviado(numero);
    QVERIFY2(m_tetfDigitado.contains(antigo), qPrintable(antigo));
    m_tetfDigitado.insert(prefixo + QStringLiteral("C-") + m_t.numeroEnviado, m_tetfDigitado.take(antigo));
    m_camposTetf.insert(QStringLiteral("%1:TEDG%2:%3").arg(QString::number(kLote), QString::number(n), QString::number(id)),
                        QJsonObject{{"numero_receptora", QStringLiteral("C-") + m_t.numeroEnviado},
                                    {"numero_chip", QStringLiteral("X-") + m_t.numeroEnviado},
                                    {"id_raca", QStringLiteral("2")},
                                    {"id_categoria_partos", QStringLiteral("2")},
                                    {"alt_dados", QStringLiteral("1")}});
    m_regras->Aceitar(QStringLiteral("tb_uploads_tetf"), {kLote}); // as for the IATF correction: the marked diagnosis carries it
    QVERIFY(regras(qPrintable(QStringLiteral("correção no DG%1 TETF").arg(n))));
}

// The IATF pre-lot's report, ticked in the pre-lot list, as .xlsx and .ods; each file
// read back: its title, its header and one row per animal as the pre-lot holds her.
void tst_Temporada::relatorioPreLoteIatf()
{
    QTemporaryDir pasta;
    m_regras->pastas = QStringList{pasta.path()};
    const int caixas = int(m_caixas.size());
    for (int formato = 0; formato < 2; ++formato) {
        ModalScript modal;
        modal.on<TfrmSelecionarExportacaoArquivo>([&pasta, formato](TfrmSelecionarExportacaoArquivo *f) {
            f->edPathFile->SetDirectory(pasta.path());
            f->rgTipoArquivo->setItemIndex(formato);
            f->chkOpenDocumento->setChecked(false);
            return int(mrOk);
        });
        modal.on<TfrmControleIatf>([](TfrmControleIatf *f) {
            marcarPreLote(f, F::PreLoteIatf);
            f->btnExportarPreLotes->click();
            return int(mrCancel);
        });
        m_main->actOpenControleIatf->trigger();
        ROTEIRO_CUMPRIDO(modal);
        QCOMPARE(modal.shown.count(QStringLiteral("TfrmSelecionarExportacaoArquivo")), 1);
    }
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QCOMPARE(arquivos.size(), 2);
    // Header and the two animals as the service sent them (the first with the values that
    // test the renderings), cell by cell: "type:value", dates as days since 1899-12-30.
    const QStringList cabecalho{"Nº Animal",       "Nº Chip",      "Raça",        "Categ. Partos", "Ecc",
                                "P. Bezerro",      "Sup. P4",      "Vacina Rep.", "Sup. Gordura",  "Sup. Vitaminico",
                                "Ciclicidade",     "Inicio Prot.", "Uso Implante", "Peso Kg",      "Touro",
                                "Experimento",     "Tratamento",   "Observação"};
    const QString dia = QStringLiteral("data:46091"); // 10/03/2026
    const QList<QStringList> animais{
        {"texto:Mimosa dAvila 10", "texto:N1", "texto:Nelore", "texto:Nulipara", "numero:3.25", "texto:N", "texto:N",
         "texto:S", "texto:S", "texto:S", "texto:N", dia, "numero:1", "numero:412.5", "vazia:", "texto:Experimento A",
         "texto:Controle", "texto:Olho dagua racao 5"},
        {"texto:N2", "texto:N2", "texto:Nelore", "texto:Nulipara", "numero:2.5", "texto:S", "texto:S", "texto:S",
         "texto:S", "texto:S", "texto:S", dia, "numero:1", "numero:2.5", "vazia:", "texto:Experimento A",
         "texto:Controle", "texto:sem alteracao"}};
    const auto linha = [](const AbaLida &aba, int n) { return celulasDaLinha(aba, n, 19); };
    for (const QString &a : arquivos) {
        QVERIFY2(a.startsWith(QLatin1String("pre-lote-iatf-")), qPrintable(a));
        const PastaLida lida = leitura::ler(QDir(pasta.path()).filePath(a));
        QVERIFY2(lida.erro.isEmpty(), qPrintable(a + QStringLiteral(": ") + lida.erro));
        QCOMPARE(lida.abas.size(), 1);
        const AbaLida &aba = lida.abas.first();
        QCOMPARE(aba.nome, QStringLiteral("Pre-Lote"));
        QCOMPARE(aba.celula(QStringLiteral("A1")).texto, QStringLiteral("Fazenda: Fazenda Santa Fe"));
        QCOMPARE(aba.celula(QStringLiteral("A2")).texto, QStringLiteral("Pré-Lote: Pre-Lote Novilhas"));
        QCOMPARE(aba.celula(QStringLiteral("A3")).texto, QStringLiteral("Estação:   Estação 2025/2026"));
        QVERIFY2(aba.mesclas.contains(QStringLiteral("A1:R1")), qPrintable(aba.mesclas.join(',')));
        QStringList titulos;
        for (const QString &t : cabecalho)
            titulos << QStringLiteral("texto:") + t;
        QCOMPARE(linha(aba, 4), titulos + QStringList{QStringLiteral("vazia:")});
        QCOMPARE(linha(aba, 5), animais.at(0) + QStringList{QStringLiteral("vazia:")});
        QCOMPARE(linha(aba, 6), animais.at(1) + QStringList{QStringLiteral("vazia:")});
        QCOMPARE(aba.celula(QStringLiteral("A7")).tipo, QStringLiteral("vazia"));
    }
    QVERIFY(regras("relatório do pré-lote IATF"));
    m_regras->pastas.clear();
}

// The oocyte collection's aspiration report from the collection list, as .xlsx and .ods;
// each file read back: title, header, the donor's row as typed and the totals.
void tst_Temporada::relatorioAspiracao()
{
    QTemporaryDir pasta;
    m_regras->pastas = QStringList{pasta.path()};
    const int caixas = int(m_caixas.size());
    const qint32 idColeta = m_db->scalar(QStringLiteral("SELECT MIN(id) FROM tb_coleta_ovulos")).toInt();
    for (int formato = 0; formato < 2; ++formato) {
        ModalScript modal;
        modal.on<TfrmControleTetf>([](TfrmControleTetf *f) {
            f->btnProtocoloAspiracao->click();
            return int(mrCancel);
        });
        modal.on<TfrmListaColetaOvulos>([idColeta](TfrmListaColetaOvulos *l) {
            if (l->tbListaColetaOvulos->Locate(QStringLiteral("id"), idColeta))
                l->btnExportarExcel->click();
            return int(mrCancel);
        });
        modal.on<TfrmSelecionarExportacaoArquivo>([&pasta, formato](TfrmSelecionarExportacaoArquivo *f) {
            f->edPathFile->SetDirectory(pasta.path());
            f->rgTipoArquivo->setItemIndex(formato);
            f->chkOpenDocumento->setChecked(false);
            return int(mrOk);
        });
        m_main->actOpenControleTetf->trigger();
        ROTEIRO_CUMPRIDO(modal);
    }
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    QCOMPARE(textos(caixas).count(QStringLiteral("Protocolo exportado com sucesso.")), 2);
    const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QCOMPARE(arquivos.size(), 2);
    // The header, the donor's row and the totals, cell by cell ("type:value"): the donor as
    // registered, the bull she was mated with and its breed, her counts as typed, the hour,
    // her diagnosis, the note as stored. No semen went to the laboratory.
    const QStringList cabecalho{"texto:Ordem", "texto:Doadora", "texto:RGD",  "texto:Raça",    "texto:Acasalamento",
                                "texto:Raça",  "texto:GI",      "texto:GII",  "texto:GIII",    "texto:Viáveis",
                                "texto:Desn",  "texto:Ci/Ex",   "texto:Total", "texto:Hora",   "texto:DG",
                                "texto:Observações", "vazia:"};
    const QStringList doadora{"numero:1",  QStringLiteral("texto:MIMOSA ") + m_t.doadora,
                              "texto:RGD-77", "texto:Nelore", "texto:Campeao", "texto:Angus", "numero:3", "numero:0",
                              "numero:0",  "numero:3", "numero:2", "numero:0", "numero:5", "texto:08:30:00", "texto:SD",
                              QStringLiteral("texto:") + m_t.nota100, "vazia:"};
    const QStringList total{"texto:Total", "vazia:",   "vazia:",   "vazia:",   "vazia:", "vazia:",
                            "numero:3",    "numero:0", "numero:0", "numero:3", "numero:2", "numero:0",
                            "numero:5",    "vazia:",   "vazia:",   "vazia:",   "vazia:"};
    const auto linha = [](const AbaLida &aba, int n) { return celulasDaLinha(aba, n, 17); };
    for (const QString &a : arquivos) {
        QVERIFY2(a.startsWith(QStringLiteral("protocolo-aspiracao%1-").arg(idColeta)), qPrintable(a));
        const PastaLida lida = leitura::ler(QDir(pasta.path()).filePath(a));
        QVERIFY2(lida.erro.isEmpty(), qPrintable(a + QStringLiteral(": ") + lida.erro));
        QCOMPARE(lida.abas.size(), 1);
        const AbaLida &aba = lida.abas.first();
        QCOMPARE(aba.nome, QStringLiteral("Protocolo de Aspiração"));
        QCOMPARE(aba.celula(QStringLiteral("A1")).texto, QStringLiteral("Protocolo de Aspiração Folicular em Bovinos"));
        QVERIFY2(aba.celula(QStringLiteral("A5")).texto.startsWith(QLatin1String("Data: 18/11/2025")),
                 qPrintable(aba.celula(QStringLiteral("A5")).texto));
        QCOMPARE(linha(aba, 8), cabecalho);
        QCOMPARE(linha(aba, 9), doadora);
        QCOMPARE(linha(aba, 10), total);
        QCOMPARE(aba.celula(QStringLiteral("A13")).texto, QStringLiteral("Touro"));
        QCOMPARE(linha(aba, 14), QStringList(17, QStringLiteral("vazia:")));
    }
    QVERIFY(regras("relatório de aspiração"));
    m_regras->pastas.clear();
}

// A new animal's number and chip, typed in her round form with this run's text after
// the prefixes "H-" and "K-": the boxes showed them, and the lot stores her once so, trimmed.
void tst_Temporada::identificacaoGuardada(const QString &tabela, const char *colunaNumero, int idLote,
                                          const QString &numeroMostrado, const QString &chipMostrado)
{
    const QString numero = QStringLiteral("H-") + m_t.numero, chip = QStringLiteral("K-") + m_t.numero;
    QCOMPARE(numeroMostrado.trimmed(), numero);
    QCOMPARE(chipMostrado.trimmed(), chip);
    const QStringList linhas = m_db->rows(QStringLiteral("SELECT numero_chip FROM %1 WHERE id_lote = %2 AND %3 = %4")
                                              .arg(tabela, QString::number(idLote), QLatin1String(colunaNumero),
                                                   SqlTextLiteral(numero)));
    QVERIFY2(linhas == QStringList{chip},
             qPrintable(QStringLiteral("%1 \"%2\": %3; no lote: %4")
                            .arg(tabela, numero, linhas.join(QLatin1Char('|')),
                                 m_db->rows(QStringLiteral("SELECT %1, numero_chip FROM %2 WHERE id_lote = %3")
                                                .arg(QLatin1String(colunaNumero), tabela, QString::number(idLote)))
                                     .join(QLatin1Char('|')))));
}

// The new recipient's chip (by the keyboard reader) and number typed with this run's text
// after a prefix; breed, category, donor, bull, technician and embryo as the lot's others.
void tst_Temporada::novaReceptoraTetf1(TfrmAnimaisTetfRodadaCadastro *a, QString &numeroMostrado, QString &chipMostrado)
{
    if (!Ativar(a))
        return;
    a->edNumeroChip->setFocus();
    digitarComPrefixo(QStringLiteral("K-"));
    Tecla(Qt::Key_Return);
    a->edNumeroReceptora->setFocus();
    digitarComPrefixo(QStringLiteral("H-"));
    numeroMostrado = a->edNumeroReceptora->text();
    chipMostrado = a->edNumeroChip->text();
    a->cbRacas->SetKeyValue(qint64(1));
    a->cbCategoriasParto->SetKeyValue(qint64(2));
    a->edBuscaDoadora->setFocus();
    digitar(QStringLiteral("RGD-77"));
    Tecla(Qt::Key_Return);
    a->cbTouros->SetKeyValue(qint64(-1));
    escolher(a->cbTecnicos, QStringLiteral("Dra"));
    const Embriao e = embriaoDe(QStringLiteral("TETF1"), F::PreLoteTetf);
    tocar(a->cbCorpoLuteo, QLatin1String(e.corpoLuteo));
    tocar(a->cbTipoEmbriao, QLatin1String(e.tipo));
    tocar(a->cbEstagioEmbriao, QLatin1String(e.estagio));
    tocar(a->cbQualidadeEmbriao, QLatin1String(e.qualidade));
    a->btnGravar->setFocus();
    Tecla(Qt::Key_Space);
}
