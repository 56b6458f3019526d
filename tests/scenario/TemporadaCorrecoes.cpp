#include "Temporada.h"

#include "breeding_stock/ListaColetaOvulos.h"
#include "diagnosis/AberturaDg.h"
#include "iatf/rounds/AnimaisIatfRodadaCadastro.h"
#include "iatf/rounds/JanelaAlteracaoDadosAnimalIatf.h"
#include "platform/Caracteres.h"
#include "tetf/diagnosis/EdicaoDgTetf.h"
#include "tetf/diagnosis/LocalizarAnimaisDgTetf.h"
#include "tetf/diagnosis/JanelaAlteracaoDadosAnimalDgTetf.h"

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

// Number, chip, breed and calving category typed in a correction window, by keyboard;
// the breed and category are the other ones than the animal had.
template <typename J>
QJsonObject corrigirIdentificacao(J *j, std::function<void(const QString &)> digitarNaCaixa)
{
    QJsonObject digitado;
    if (!Ativar(j))
        return digitado;
    j->edNumero->setFocus();
    j->edNumero->selectAll();
    digitarNaCaixa(QStringLiteral("C-"));
    digitado.insert(QStringLiteral("numero"), j->edNumero->text());
    if (!j->edNumeroChip->isReadOnly()) {
        j->edNumeroChip->setFocus();
        j->edNumeroChip->selectAll();
        digitarNaCaixa(QStringLiteral("X-"));
    }
    digitado.insert(QStringLiteral("numero_chip"), j->edNumeroChip->text());
    escolher(j->cbRacas, QLatin1String(j->cbRacas->KeyValueInt() == 2 ? "Nel" : "Ang"));
    escolher(j->cbCategoriasParto, QLatin1String(j->cbCategoriasParto->KeyValueInt() == 2 ? "Nul" : "Pri"));
    digitado.insert(QStringLiteral("id_raca"), j->cbRacas->KeyValueInt());
    digitado.insert(QStringLiteral("id_categoria_partos"), j->cbCategoriasParto->KeyValueInt());
    j->btnGravar->setFocus();
    Tecla(Qt::Key_Space);
    return digitado;
}

} // namespace

// The run's text typed where the focus is after a prefix the season searches by; the
// emoji run fills the box to its limit with the emoji last.
void tst_Temporada::digitarComPrefixo(const QString &prefixo)
{
    digitar(prefixo);
    auto *caixa = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (QByteArray(QTest::currentDataTag()) == "emoji" && caixa && caixa->maxLength() < 32767)
        digitar(QString(qMax(0, caixa->maxLength() - int(prefixo.size()) - 1), QLatin1Char('e'))
                + QString::fromUtf8("\xF0\x9F\x90\x84"));
    else
        digitar(m_texto);
}

// The embryo, corpus luteum and aspiration date typed in a recipient's transfer form;
// what the upload of the round must carry of her (by her id), as typed, is kept with the donor,
// bull and technician the step gave her.
void tst_Temporada::digitarEmbriao(TfrmAnimaisTetfRodadaCadastro *a, int lote, const QString &operacao, int touro)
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
                         {"id_doadora", QStringLiteral("90001")},
                         {"id_touro", QString::number(touro)},
                         {"id_tecnico", QStringLiteral("40")}};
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

// The donor's own upload carries her as she was typed.
void tst_Temporada::conferirDoadoraEnviada(const QJsonObject &doadora)
{
    QCOMPARE(doadora.value(QStringLiteral("id")).toInt(), -1);
    QCOMPARE(doadora.value(QStringLiteral("nome_doadora")).toString(), SanitizeWebText(m_nomeDoadora, true));
    QCOMPARE(doadora.value(QStringLiteral("rgd")).toString(), QStringLiteral("RGD-77"));
    QCOMPARE(doadora.value(QStringLiteral("id_fazenda")).toInt(), int(F::Fazenda));
    QCOMPARE(doadora.value(QStringLiteral("id_raca")).toInt(), 1);
    m_doadoraEnviada = true;
}

// An animal of insemination round n opened from the round's list (Enter on her row) and
// corrected with F2: number and chip typed with this run's text, breed and calving
// category chosen. The round's upload must carry the correction as typed.
void tst_Temporada::corrigirDadosIatf(int idLote, int n, const QString &chip)
{
    ModalScript modal;
    const LeitorUsb leitor;
    const int caixas = int(m_caixas.size());
    const qint32 id = animalNoLote(idLote, chip);
    QVERIFY(id > 0);
    QJsonObject digitado;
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
    modal.on(QStringLiteral("TfrmAnimaisIatf%1Cadastro").arg(n), [](Form *f) {
        if (!Ativar(f))
            return int(mrCancel);
        Tecla(Qt::Key_F2);
        return f->ModalResult();
    });
    modal.on<TfrmAlteracaoDadosAnimalIatf>([&](TfrmAlteracaoDadosAnimalIatf *j) {
        digitado = corrigirIdentificacao(j, [this](const QString &p) { digitarComPrefixo(p); });
        return j->ModalResult();
    });
    m_main->actOpenControleIatf->trigger();
    qInfo().noquote() << "Correção IATF" << n << modal.shown << textos(caixas);
    QVERIFY2(modal.unexpected.isEmpty(), qPrintable(modal.unexpected.join(QLatin1Char(','))));
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    QVERIFY2(modal.shown.contains(QStringLiteral("TfrmAlteracaoDadosAnimalIatf")), qPrintable(modal.shown.join(',')));
    QCOMPARE(textos(caixas), (QStringList{QStringLiteral("Confirma alterar os dados do animal?"),
                                         QStringLiteral("Registro alterado com sucesso.")}));
    // Stored as the boxes held it, in every round of the lot; the round is marked and queued.
    const QString numero = digitado.value(QStringLiteral("numero")).toString().trimmed();
    const QString novoChip = digitado.value(QStringLiteral("numero_chip")).toString().trimmed();
    QVERIFY(inteiro(numero) && inteiro(novoChip));
    const QString linha = QStringList{numero, novoChip, QString::number(digitado.value(QStringLiteral("id_raca")).toInt()),
                                      QString::number(digitado.value(QStringLiteral("id_categoria_partos")).toInt())}
                              .join(QLatin1Char(':'));
    for (const QString &tabela : {QStringLiteral("tb_iatf1"), QStringLiteral("tb_dg1"), QStringLiteral("tb_iatf%1").arg(n)})
        QCOMPARE(m_db->rows(QStringLiteral("SELECT numero_animal, numero_chip, id_raca, id_categoria_partos FROM %1 "
                                           "WHERE id_lote = %2 AND id_animal = %3")
                                .arg(tabela, QString::number(idLote), QString::number(id)))
                     .value(0),
                 linha);
    QCOMPARE(count(QStringLiteral("tb_iatf%1").arg(n), QStringLiteral("id_animal = %1 AND alt_dados = 1").arg(id)), 1);
    QCOMPARE(m_db->rows(QStringLiteral("SELECT nome_operacao FROM tb_uploads_iatf WHERE id_lote = %1").arg(idLote)),
             QStringList{QStringLiteral("IATF%1").arg(n)});
    // What the service must get of her in this round.
    const QString chave = QStringLiteral("%1:IATF%2:%3").arg(QString::number(idLote), QString::number(n), QString::number(id));
    auto &esperado = m_rodadasIatf[chave];
    esperado.insert(QStringLiteral("numero_animal"), SanitizeWebText(numero, true));
    esperado.insert(QStringLiteral("numero_chip"), SanitizeWebText(novoChip, true));
    esperado.insert(QStringLiteral("id_raca"), QString::number(digitado.value(QStringLiteral("id_raca")).toInt()));
    esperado.insert(QStringLiteral("id_categoria_partos"),
                    QString::number(digitado.value(QStringLiteral("id_categoria_partos")).toInt()));
    // The lot's other rows changed too; the service applies the correction to them from
    // the marked round, which is the one queued.
    m_regras->Aceitar(QStringLiteral("tb_uploads_iatf"), {idLote});
    QVERIFY(regras(qPrintable(QStringLiteral("correção na IATF%1").arg(n))));
}

// A recipient of diagnosis n found by F5 again and corrected with F2 in her diagnosis
// form: number and chip typed with this run's text, breed and category chosen; the form
// is then closed without a new diagnosis. The diagnosis upload must carry it as typed.
void tst_Temporada::corrigirDadosTetf(int n, const QString &numero)
{
    constexpr int kLote = F::PreLoteTetf;
    ModalScript modal;
    const LeitorUsb leitor;
    const int caixas = int(m_caixas.size());
    const QString onde = QStringLiteral("id_lote = %1 AND numero_receptora = %2").arg(QString::number(kLote), SqlTextLiteral(numero));
    const qint32 id = m_db->scalar(QStringLiteral("SELECT id_animal FROM tb_tedg%1 WHERE %2").arg(QString::number(n), onde)).toInt();
    QVERIFY(id != 0);
    QJsonObject digitado;
    QString mostrado;
    abrirLoteTetf(modal, kLote, [n](TfrmOperacoesLotesTetf *f) { f->BotoesDg[n - 1]->click(); });
    // The round opened again on its own day.
    const QString dia = m_db->scalar(QStringLiteral("SELECT data_dg FROM tb_tedg%1 WHERE %2").arg(QString::number(n), onde)).toString();
    modal.on<TfrmAberturaDg>([dia](TfrmAberturaDg *f) {
        const QDate d = QDate::fromString(dia, Qt::ISODate);
        f->edDataDiagnostico->SetDate(TDateTime::EncodeDate(d.year(), d.month(), d.day()));
        f->cbTecnicos->SetKeyValue(40);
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
        Tecla(Qt::Key_F2);
        mostrado = f->findChild<QLineEdit *>(QStringLiteral("edNumeroReceptora"))->text();
        Ativar(f);
        Tecla(Qt::Key_Escape);
        return int(mrCancel);
    });
    modal.on<TfrmAlteracaoDadosAnimalDgTetf>([&](TfrmAlteracaoDadosAnimalDgTetf *j) {
        digitado = corrigirIdentificacao(j, [this](const QString &p) { digitarComPrefixo(p); });
        return j->ModalResult();
    });
    m_main->actOpenControleTetf->trigger();
    qInfo().noquote() << "Correção TETF DG" << n << modal.shown << textos(caixas);
    QVERIFY2(modal.unexpected.isEmpty(), qPrintable(modal.unexpected.join(QLatin1Char(','))));
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    QVERIFY2(modal.shown.contains(QStringLiteral("TfrmAlteracaoDadosAnimalDgTetf")), qPrintable(modal.shown.join(',')));
    QVERIFY(textos(caixas).contains(QStringLiteral("Registro alterado com sucesso.")));
    const QString novo = digitado.value(QStringLiteral("numero")).toString().trimmed();
    const QString novoChip = digitado.value(QStringLiteral("numero_chip")).toString().trimmed();
    QVERIFY(inteiro(novo) && inteiro(novoChip));
    // The form shows her as corrected, and every step of the lot stores her so.
    QCOMPARE(mostrado, novo); // stored trimmed, as the correction keeps it
    const QString linha = QStringList{novo, novoChip, QString::number(digitado.value(QStringLiteral("id_raca")).toInt()),
                                      QString::number(digitado.value(QStringLiteral("id_categoria_partos")).toInt())}
                              .join(QLatin1Char(':'));
    for (const QString &tabela : {QStringLiteral("tb_tetf1"), QStringLiteral("tb_tedg1"), QStringLiteral("tb_tedg%1").arg(n)})
        QCOMPARE(m_db->rows(QStringLiteral("SELECT numero_receptora, numero_chip, id_raca, id_categoria_partos FROM %1 "
                                           "WHERE id_lote = %2 AND id_animal = %3")
                                .arg(tabela, QString::number(kLote), QString::number(id)))
                     .value(0),
                 linha);
    QCOMPARE(count(QStringLiteral("tb_tedg%1").arg(n), QStringLiteral("id_animal = %1 AND alt_dados = 1").arg(id)), 1);
    // Her note goes up under her new number.
    const QString antes = QStringLiteral("DG%1:%2").arg(QString::number(n), SanitizeWebText(numero, true));
    QVERIFY2(m_tetfDigitado.contains(antes), qPrintable(antes));
    m_tetfDigitado.insert(QStringLiteral("DG%1:%2").arg(QString::number(n), SanitizeWebText(novo, true)),
                          m_tetfDigitado.take(antes));
    m_camposTetf.insert(QStringLiteral("%1:TEDG%2:%3").arg(QString::number(kLote), QString::number(n), QString::number(id)),
                        QJsonObject{{"numero_receptora", SanitizeWebText(novo, true)},
                                    {"numero_chip", SanitizeWebText(novoChip, true)},
                                    {"id_raca", QString::number(digitado.value(QStringLiteral("id_raca")).toInt())},
                                    {"id_categoria_partos",
                                     QString::number(digitado.value(QStringLiteral("id_categoria_partos")).toInt())}});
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
        QVERIFY2(modal.unexpected.isEmpty(), qPrintable(modal.unexpected.join(QLatin1Char(','))));
        QCOMPARE(modal.shown.count(QStringLiteral("TfrmSelecionarExportacaoArquivo")), 1);
    }
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QCOMPARE(arquivos.size(), 2);
    const QStringList titulo = m_db->rows(QStringLiteral("SELECT nome_fazenda, nome_lote, nome_estacao FROM "
                                                         "view_lista_pre_lotes_iatf WHERE id_lote = %1")
                                              .arg(F::PreLoteIatf));
    QCOMPARE(titulo.size(), 1);
    const QStringList animais = m_db->rows(QStringLiteral("SELECT numero_animal, numero_chip FROM tb_animais_pre_lote_iatf "
                                                          "WHERE id_lote = %1 ORDER BY rowid")
                                               .arg(F::PreLoteIatf));
    QVERIFY(!animais.isEmpty());
    for (const QString &a : arquivos) {
        QVERIFY2(a.startsWith(QLatin1String("pre-lote-iatf-")), qPrintable(a));
        const PastaLida lida = leitura::ler(QDir(pasta.path()).filePath(a));
        QVERIFY2(lida.erro.isEmpty(), qPrintable(a + QStringLiteral(": ") + lida.erro));
        QCOMPARE(lida.abas.size(), 1);
        const AbaLida &aba = lida.abas.first();
        QCOMPARE(aba.nome, QStringLiteral("Pre-Lote"));
        QCOMPARE(aba.celula(QStringLiteral("A1")).texto, QStringLiteral("Fazenda: ") + titulo.first().section(QLatin1Char(':'), 0, 0));
        QCOMPARE(aba.celula(QStringLiteral("A2")).texto, QStringLiteral("Pré-Lote: ") + titulo.first().section(QLatin1Char(':'), 1, 1));
        QCOMPARE(aba.celula(QStringLiteral("A3")).texto, QStringLiteral("Estação: ") + titulo.first().section(QLatin1Char(':'), 2));
        QVERIFY2(aba.mesclas.contains(QStringLiteral("A1:R1")), qPrintable(aba.mesclas.join(',')));
        QCOMPARE(aba.celula(QStringLiteral("A4")).texto, QStringLiteral("Nº Animal"));
        QCOMPARE(aba.celula(QStringLiteral("B4")).texto, QStringLiteral("Nº Chip"));
        QCOMPARE(aba.celula(QStringLiteral("R4")).texto, QStringLiteral("Observação"));
        for (int i = 0; i < animais.size(); ++i) {
            const QString linha = QString::number(5 + i);
            QCOMPARE(aba.celula(QStringLiteral("A") + linha).texto, animais.at(i).section(QLatin1Char(':'), 0, 0));
            QCOMPARE(aba.celula(QStringLiteral("B") + linha).texto, animais.at(i).section(QLatin1Char(':'), 1));
        }
        QCOMPARE(aba.celula(QStringLiteral("A%1").arg(5 + animais.size())).tipo, QStringLiteral("vazia"));
    }
    QVERIFY(regras("relatório do pré-lote IATF"));
    m_regras->pastas.clear();
}

// The oocyte collection's aspiration report from the collection list, as .xlsx and .ods;
// each file read back: title, header, the donor's row as typed and the totals.
void tst_Temporada::relatorioAspiracao(const QString &obsDoadora)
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
        QVERIFY2(modal.unexpected.isEmpty(), qPrintable(modal.unexpected.join(QLatin1Char(','))));
    }
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    QCOMPARE(textos(caixas).count(QStringLiteral("Protocolo exportado com sucesso.")), 2);
    const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QCOMPARE(arquivos.size(), 2);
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
        QCOMPARE(aba.celula(QStringLiteral("A8")).texto, QStringLiteral("Ordem"));
        QCOMPARE(aba.celula(QStringLiteral("P8")).texto, QStringLiteral("Observações"));
        // The donor as registered and her counts as typed; the note as stored.
        QCOMPARE(aba.celula(QStringLiteral("B9")).texto, m_nomeDoadora);
        QCOMPARE(aba.celula(QStringLiteral("C9")).texto, QStringLiteral("RGD-77"));
        QCOMPARE(aba.celula(QStringLiteral("G9")).numero, 3.0);
        QCOMPARE(aba.celula(QStringLiteral("K9")).numero, 2.0);
        QCOMPARE(aba.celula(QStringLiteral("P9")).texto, obsDoadora);
        QCOMPARE(aba.celula(QStringLiteral("A10")).texto, QStringLiteral("Total"));
        QCOMPARE(aba.celula(QStringLiteral("G10")).numero, 3.0);
        QCOMPARE(aba.celula(QStringLiteral("M10")).numero, 5.0);
    }
    QVERIFY(regras("relatório de aspiração"));
    m_regras->pastas.clear();
}

// A new animal's number and chip, typed in her round form with this run's text after a
// prefix: stored once in the lot as her boxes showed them, within the boxes' rules (whole
// characters only, trimmed); numero and chip get what was stored.
void tst_Temporada::identificacaoGuardada(const QString &tabela, const char *colunaNumero, int idLote,
                                          const QString &numeroMostrado, const QString &chipMostrado, QString &numero,
                                          QString &chip)
{
    // The boxes took the typing: an upper-case box shows the prefix as typed.
    QVERIFY2(numeroMostrado.startsWith(QLatin1String("H-")), qPrintable(numeroMostrado));
    QVERIFY2(chipMostrado.startsWith(QLatin1String("H9-")), qPrintable(chipMostrado));
    const QString esperado = SemMeiosCaracteres(numeroMostrado).trimmed();
    const QString esperadoChip = SemMeiosCaracteres(chipMostrado).trimmed();
    const QStringList linhas = m_db->rows(QStringLiteral("SELECT numero_chip FROM %1 WHERE id_lote = %2 AND %3 = %4")
                                              .arg(tabela, QString::number(idLote), QLatin1String(colunaNumero),
                                                   SqlTextLiteral(esperado)));
    QVERIFY2(linhas.size() == 1,
             qPrintable(QStringLiteral("%1 \"%2\": %3 linhas; no lote: %4")
                            .arg(tabela, esperado, QString::number(linhas.size()),
                                 m_db->rows(QStringLiteral("SELECT %1, numero_chip FROM %2 WHERE id_lote = %3")
                                                .arg(QLatin1String(colunaNumero), tabela, QString::number(idLote)))
                                     .join(QLatin1Char('|')))));
    QCOMPARE(linhas.first(), esperadoChip);
    QVERIFY(inteiro(esperado) && inteiro(esperadoChip));
    numero = esperado;
    chip = esperadoChip;
}

// The new recipient's chip (by the keyboard reader) and number typed with this run's text
// after a prefix; breed, category, donor, bull, technician and embryo as the lot's others.
void tst_Temporada::novaReceptoraTetf1(TfrmAnimaisTetfRodadaCadastro *a, QString &numeroMostrado, QString &chipMostrado)
{
    if (!Ativar(a))
        return;
    a->edNumeroChip->setFocus();
    digitarComPrefixo(QStringLiteral("H9-"));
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
