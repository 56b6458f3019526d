#include "Temporada.h"

#include "core/ConfiguracoesSistema.h"
#include "iatf/diagnosis/ControleIatfDg.h"
#include "iatf/diagnosis/LocalizarAnimaisDgIatf.h"
#include "iatf/rounds/AnimaisIatf1Cadastro.h"
#include "iatf/rounds/ControleIatfRodada.h"
#include "iatf/rounds/DescarteIatfCadastro.h"
#include "iatf/rounds/ProtocoloIatfSelecionados.h"

#include <QComboBox>

// A part of a step that failed ends the step.
#define PASSO_INTERNO(chamada)                                                                                         \
    chamada;                                                                                                           \
    if (QTest::currentTestFailed())                                                                                    \
        return;

namespace {
// A click on the tick of a check box.
void clicar(QCheckBox *caixa) { QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(6, caixa->height() / 2)); }

// The first-round animals of the local lot as stored, one line each.
QString linhaIatf1(const FreshDatabase &db, const QString &numero)
{
    return db.rows(QStringLiteral("SELECT numero_animal, numero_chip, IFNULL(numero_sisbov, ''), es_descarte FROM tb_iatf1 "
                                  "WHERE id_lote = 7101 AND numero_animal = %1")
                       .arg(SqlTextLiteral(numero)))
        .join(QLatin1Char(';'));
}

// Puts the list on the animal of that number and ticks it, as a click on its tick box does.
bool marcar(TfrmControleRodada *f, const QString &numero)
{
    if (!f->tbListaAnimais->Locate(QStringLiteral("numero_animal"), numero))
        return false;
    f->GridAnimais->SetTicked(true);
    return true;
}
} // namespace

// The settings switch that hands every new IATF animal over to the inventory, set in
// the settings window; and the inventory the hand-overs go to, typed by hand.
void tst_Temporada::inventarioParaRepasses()
{
    PASSO_INTERNO(repasseNasConfiguracoes(true, false));
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    modal.on<TfrmListaInventarios>([](TfrmListaInventarios *l) {
        l->btnNovoInventario->click();
        return int(mrCancel);
    });
    modal.on<TfrmInventariosCadastro>([&](TfrmInventariosCadastro *f) {
        if (!Ativar(f))
            return int(mrCancel);
        f->cbFazendas->SetKeyValue(qint64(F::Fazenda));
        f->cbEstacoesMonta->SetKeyValue(qint64(F::Estacao));
        f->edNomeInventario->setFocus();
        digitarTexto();
        f->btnGravar->click();
        return f->ModalResult();
    });
    m_main->actOpenInventarios->trigger();
    qInfo().noquote() << "Inventário dos repasses:" << modal.shown << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    m_idInventario = m_db->scalar(QStringLiteral("SELECT MAX(id) FROM tb_inventarios")).toInt();
    QVERIFY(m_idInventario != 0);
    QVERIFY(regras("inventário dos repasses"));
}

// IATF1 of the local lot in its own window, by a technician with a keyboard stick
// reader: animals typed, one taken from the animals for checking, a search that finds
// nothing declined and the animal typed in its place; every new one handed over to the
// inventory; then a protocol for the ticked new animals, the discard of one and the
// correction of another. The pre-lot's two animals are left as they are.
void tst_Temporada::iatf1Trabalho()
{
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    const QString antesN = linhaIatf1(*m_db, QStringLiteral("N1")) + linhaIatf1(*m_db, QStringLiteral("N2"));
    TLeitorBastao::GetInstance()->TipoLeitor = tpUsb;
    // The search that finds nothing is declined; every other question is answered Yes.
    Dialogs::setHook([this](const Dialogs::Message &m) {
        m_caixas << m;
        if (m.icon != Dialogs::Icon::Question)
            return Dialogs::Ok;
        return m.text.contains(QStringLiteral("não foi localizado")) ? Dialogs::No : Dialogs::Yes;
    });
    // The animal for checking found by part of her number, as the download stored her.
    const QString mimosa =
        m_db->scalar(QStringLiteral("SELECT numero_animal FROM tb_animais_conferencia WHERE id_animal = 9001 AND "
                                    "numero_chip = '9820009001'"))
            .toString();
    QVERIFY(mimosa.contains(QLatin1String("VILA"), Qt::CaseInsensitive));

    // Bull, batch and people, picked from their lists by their first letters.
    const auto semen = [](TfrmAnimaisIatf1Cadastro *a) {
        escolher(a->cbTouros, QStringLiteral("Touro B"));
        escolher(a->cbPartidas, QStringLiteral("P-001"));
        escolher(a->cbInseminadores, QStringLiteral("Jo"));
        escolher(a->cbTecnicos, QStringLiteral("Dra"));
    };
    // One new animal typed: the keyboard reader types the chip and Enter, then number
    // and remark are typed, and Enter on "Gravar" saves. The hostile one gets this run's
    // text after the given prefixes, and what her boxes showed is kept.
    QString hostilNumero, hostilChip;
    const auto digitarAnimal = [&](TfrmAnimaisIatf1Cadastro *a, const QString &numero, const QString &chip,
                                   bool hostil = false) {
        Ativar(a);
        a->edNumeroChip->setFocus();
        hostil ? digitarComPrefixo(chip) : digitar(chip);
        Tecla(Qt::Key_Return);
        a->edNumeroAnimal->setFocus();
        hostil ? digitarComPrefixo(numero) : digitar(numero);
        if (hostil) {
            hostilNumero = a->edNumeroAnimal->text();
            hostilChip = a->edNumeroChip->text();
        }
        a->cbRacas->SetKeyValue(qint64(1));
        a->cbCategoriasParto->SetKeyValue(qint64(2));
        semen(a);
        a->edObservacao->setFocus();
        digitarTexto();
        a->btnGravar->setFocus();
        Tecla(Qt::Key_Return);
    };
    // Each saved new animal comes to the inventory whole; Enter on "Gravar" keeps it.
    QStringList repassados;
    const auto repasse = [&] {
        modal.on<TfrmAnimaisInventarioCadastro>([&](TfrmAnimaisInventarioCadastro *i) {
            if (!Ativar(i))
                return int(mrCancel);
            repassados << i->edNumeroAnimal->text() + QLatin1Char('|') + i->edNumeroChip->text();
            if (i->cbInventario->KeyValueInt() == 0)
                i->cbInventario->SetKeyValue(qint64(m_idInventario));
            i->cbIdadeMeses->setCurrentIndex(4);
            i->btnGravar->setFocus();
            Tecla(Qt::Key_Return);
            return int(mrCancel);
        });
    };
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *a) {
        if (!Ativar(a))
            return int(mrCancel);
        repasse();
        digitarAnimal(a, QStringLiteral("M1"), QStringLiteral("982000000011"));
        // From the animals for checking of the farm: found by part of her number.
        repasse();
        Ativar(a);
        clicar(a->chkBaseCliente);
        a->edBuscaAnimal->setFocus();
        digitar(QStringLiteral("vila"));
        Tecla(Qt::Key_Return); // to the import button
        Tecla(Qt::Key_Return); // takes her
        semen(a);
        a->btnGravar->setFocus();
        Tecla(Qt::Key_Return);
        // Not among them: the offer to take the number as a new animal is declined,
        // and the animal is typed in its place.
        Ativar(a);
        a->edBuscaAnimal->setFocus();
        digitar(QStringLiteral("ZZ9"));
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_Return);
        clicar(a->chkBaseCliente);
        repasse();
        digitarAnimal(a, QStringLiteral("M2"), QStringLiteral("982000000012"));
        repasse();
        digitarAnimal(a, QStringLiteral("M3"), QStringLiteral("982000000013"));
        repasse();
        digitarAnimal(a, QStringLiteral("H-"), QStringLiteral("K-"), true);
        return int(mrCancel);
    });
    modal.on<TfrmProtocoloIatfSelecionados>([](TfrmProtocoloIatfSelecionados *p) {
        if (!Ativar(p))
            return int(mrCancel);
        p->edDataInseminacao->SetDate(TDateTime::EncodeDate(2025, 11, 21));
        p->btnGravar->click();
        return p->ModalResult();
    });
    // M3 is discarded from her own window (F3), M2's chip and remark corrected.
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *a) {
        if (!Ativar(a))
            return int(mrCancel);
        Tecla(Qt::Key_F3);
        return int(mrCancel);
    });
    modal.on<TfrmDescarteIatfCadastro>([&](TfrmDescarteIatfCadastro *d) {
        if (!Ativar(d))
            return int(mrCancel);
        d->cbTipo->setCurrentIndex(0);
        d->cbMotivos->SetKeyValue(qint64(1));
        d->edObservacao->setFocus();
        digitarTexto();
        d->btnGravar->click();
        return d->ModalResult();
    });
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *a) {
        if (!Ativar(a))
            return int(mrCancel);
        a->edNumeroChip->setFocus();
        a->edNumeroChip->selectAll();
        digitar(QStringLiteral("982000000022"));
        a->edObservacao->setFocus();
        a->edObservacao->selectAll();
        digitarTexto();
        digitar(QStringLiteral(" C"));
        a->btnGravar->setFocus();
        Tecla(Qt::Key_Return);
        return a->ModalResult();
    });
    abrirLoteIatf(modal, F::PreLoteIatf, [](TfrmOperacoesLotesIatf *f) { f->btnIatf1->click(); });
    modal.on<TfrmControleIatf1>([&](TfrmControleIatf1 *f) {
        if (!Ativar(f))
            return int(mrCancel);
        f->btnNovoAnimal->setFocus();
        Tecla(Qt::Key_Space);
        // The protocol of the new animals but M3.
        for (const QString &n : {QStringLiteral("M1"), QStringLiteral("M2"), mimosa})
            marcar(f, n);
        f->btnAlterarProtocoloSelecionados->click();
        f->btnClearSelectionAnimais->click();
        for (const QString &n : {QStringLiteral("M3"), QStringLiteral("M2")})
            if (f->tbListaAnimais->Locate(QStringLiteral("numero_animal"), n)) {
                f->GridAnimais->setFocus();
                Ativar(f);
                Tecla(Qt::Key_Return);
            }
        return int(mrCancel);
    });
    m_main->actOpenControleIatf->trigger();
    Dialogs::setHook([this](const Dialogs::Message &m) {
        m_caixas << m;
        return m.icon == Dialogs::Icon::Question ? Dialogs::Yes : Dialogs::Ok;
    });
    TLeitorBastao::GetInstance()->TipoLeitor = tpNenhum;
    // The later rounds are worked without the hand-over.
    PASSO_INTERNO(repasseNasConfiguracoes(false, false));
    qInfo().noquote() << "IATF1:" << modal.shown << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    // One window for all the new animals, then the discard and the correction.
    QCOMPARE(modal.shown.count(QStringLiteral("TfrmAnimaisIatf1Cadastro")), 3);
    QCOMPARE(modal.shown.count(QStringLiteral("TfrmDescarteIatfCadastro")), 1);
    QVERIFY(textos(caixas).contains(QStringLiteral("O Animal:  ZZ9  não foi localizado.\r\rDeseja incluir como novo animal no lote?")));

    // Stored as typed, the animal taken over whole; nothing of the declined search.
    const auto campo = [this](const QString &numero, const char *coluna) {
        return m_db->scalar(QStringLiteral("SELECT %1 FROM tb_iatf1 WHERE id_lote = 7101 AND numero_animal = %2")
                                .arg(QLatin1String(coluna), SqlTextLiteral(numero)));
    };
    QCOMPARE(count(QStringLiteral("tb_iatf1"), QStringLiteral("id_lote = 7101")), 7);
    PASSO_INTERNO(identificacaoGuardada(QStringLiteral("tb_iatf1"), "numero_animal", F::PreLoteIatf, hostilNumero,
                                        hostilChip));
    const QString hostil = QStringLiteral("H-") + m_t.numero, hostilChipGuardado = QStringLiteral("K-") + m_t.numero;
    QCOMPARE(linhaIatf1(*m_db, QStringLiteral("M1")), QStringLiteral("M1:982000000011::0"));
    QCOMPARE(linhaIatf1(*m_db, mimosa), mimosa + QStringLiteral(":9820009001::0"));
    QCOMPARE(linhaIatf1(*m_db, QStringLiteral("M2")), QStringLiteral("M2:982000000022::0"));
    QCOMPARE(linhaIatf1(*m_db, QStringLiteral("M3")), QStringLiteral("M3:982000000013::1"));
    QCOMPARE(campo(QStringLiteral("M1"), "obs_iatf").toString(), m_t.nota);
    QCOMPARE(campo(hostil, "obs_iatf").toString(), m_t.nota);
    // A discard's row says so in its remark; the discard's own remark is kept beside it.
    QCOMPARE(campo(QStringLiteral("M3"), "obs_iatf").toString(), QStringLiteral("Descarte/Refugo"));
    // What is typed is stored trimmed (a full box leaves the appended space alone at its end).
    QCOMPARE(campo(QStringLiteral("M2"), "obs_iatf").toString(), m_t.notaC);
    QCOMPARE(campo(QStringLiteral("M3"), "obs_descarte").toString(), m_t.nota);
    QCOMPARE(count(QStringLiteral("tb_iatf1"), QStringLiteral("numero_animal LIKE '%ZZ9%' OR obs_iatf LIKE '[Novo Animal]%'")), 0);
    for (const QString &n : {QStringLiteral("M1"), QStringLiteral("M2"), mimosa})
        QCOMPARE(campo(n, "data_inseminacao").toString(), QStringLiteral("2025-11-21"));
    // The others keep the lot's day.
    for (const QString &n : {QStringLiteral("M3"), hostil})
        QCOMPARE(campo(n, "data_inseminacao").toString(), QStringLiteral("2026-03-10"));
    // The pre-lot's animals are as they were.
    QCOMPARE(linhaIatf1(*m_db, QStringLiteral("N1")) + linhaIatf1(*m_db, QStringLiteral("N2")), antesN);

    // Every new animal reached the inventory with its number and chip as saved.
    QCOMPARE(repassados, (QStringList{QStringLiteral("M1|982000000011"), mimosa.toUpper() + QStringLiteral("|9820009001"),
                                      QStringLiteral("M2|982000000012"), QStringLiteral("M3|982000000013"),
                                      hostil + QLatin1Char('|') + hostilChipGuardado}));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT numero_animal, numero_chip, IFNULL(numero_sisbov, ''), id_inventario = %1 "
                                       "FROM tb_inventarios_animais ORDER BY id")
                            .arg(m_idInventario)),
             (QStringList{QStringLiteral("M1:982000000011::1"), mimosa + QStringLiteral(":9820009001::1"),
                          QStringLiteral("M2:982000000012::1"), QStringLiteral("M3:982000000013::1"),
                          hostil + QLatin1Char(':') + hostilChipGuardado + QStringLiteral("::1")}));

    // What the upload must send of them, by the number it sends: chip, note, discard and
    // its note, day. The animal for checking came in clean from the service.
    const QString dia = QStringLiteral("2025-11-21"), diaDoLote = QStringLiteral("2026-03-10");
    m_iatf1Esperado = {
        {QStringLiteral("M1"), {QStringLiteral("982000000011"), m_t.notaEnviada, QStringLiteral("0"), QString(), dia}},
        {QStringLiteral("M2"), {QStringLiteral("982000000022"), m_t.notaCEnviada, QStringLiteral("0"), QString(), dia}},
        {QStringLiteral("M3"),
         {QStringLiteral("982000000013"), QStringLiteral("Descarte/Refugo"), QStringLiteral("1"), m_t.notaEnviada,
          diaDoLote}},
        {mimosa, {QStringLiteral("9820009001"), QString(), QStringLiteral("0"), QString(), dia}},
        {QStringLiteral("H-") + m_t.numeroEnviado,
         {QStringLiteral("K-") + m_t.numeroEnviado, m_t.notaEnviada, QStringLiteral("0"), QString(), diaDoLote}}};
    QVERIFY(regras("IATF1 do lote local"));
}

// What the service received for the local lot's first round is what was typed: the
// new animals, the discarded one marked so, the corrected one as corrected.
void tst_Temporada::envioIatf1()
{
    QMap<QString, QStringList> recebidos;
    int documentos = 0;
    for (const auto &r : m_servico->requests)
        if (r.method == "POST" && r.path.contains(QStringLiteral("/uploads/"))) {
            const QJsonObject lote = loteEnviado(r);
            if (lote.value(QStringLiteral("id")).toInt() != F::PreLoteIatf
                || lote.value(QStringLiteral("operacao")).toString().toUpper() != QLatin1String("IATF1"))
                continue;
            ++documentos;
            if (qEnvironmentVariableIsSet("TEMPORADA_JSON"))
                qInfo().noquote() << r.files.value(0).content.left(6000);
            for (const QJsonValue &a : lote.value(QStringLiteral("animais")).toArray()) {
                const QJsonObject animal = a.toObject();
                const auto texto = [&](const char *c) {
                    const QJsonValue v = animal.value(QLatin1String(c));
                    return v.isDouble() ? QString::number(v.toInt()) : v.toString();
                };
                recebidos.insert(texto("numero_animal"), {texto("numero_chip"), texto("obs_iatf"), texto("es_descarte"),
                                                          texto("obs_descarte"), texto("data_inseminacao")});
            }
        }
    QCOMPARE(documentos, 1);
    qInfo().noquote() << "IATF1 recebida:" << recebidos.keys();
    for (auto it = m_iatf1Esperado.cbegin(); it != m_iatf1Esperado.cend(); ++it) {
        QVERIFY2(recebidos.contains(it.key()), qPrintable(QStringLiteral("\"%1\" não está entre: %2")
                                                              .arg(it.key(), recebidos.keys().join(QStringLiteral(" | ")))));
        QCOMPARE(recebidos.value(it.key()), it.value());
    }
    // With the pre-lot's two animals; the declined search sent nothing.
    QCOMPARE(recebidos.size(), 7);
}

// The settings window's inventory switches, ticked or unticked as the technician does.
void tst_Temporada::repasseNasConfiguracoes(bool iatf, bool dg)
{
    ModalScript modal;
    modal.on<TfrmConfiguracoesSistema>([=](TfrmConfiguracoesSistema *f) {
        if (!Ativar(f))
            return int(mrCancel);
        f->PageControl1->setCurrentWidget(f->TabSheet4);
        if (f->chkInventarioIatf->isChecked() != iatf)
            clicar(f->chkInventarioIatf);
        if (f->chkInventarioDg->isChecked() != dg)
            clicar(f->chkInventarioDg);
        f->btnGravar->click();
        return f->ModalResult();
    });
    const int caixas = int(m_caixas.size());
    m_main->actOpenConfiguracaoSistema->trigger();
    qInfo().noquote() << "Configurações:" << modal.shown << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    QCOMPARE(TConfiguracaoSistema().CarregarInventarios(), (TRecordInventarios{dg ? 1 : 0, iatf ? 1 : 0}));
}

// A diagnosis saved again in the other lot's DG1 hands its animal over to the
// inventory; then the inventory of the hand-overs is uploaded.
void tst_Temporada::repasseDoDg()
{
    PASSO_INTERNO(repasseNasConfiguracoes(false, true));
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    abrirLoteIatf(modal, F::OutroLoteIatf, [](TfrmOperacoesLotesIatf *f) { f->btnDg1->click(); });
    modal.on<TfrmAberturaDg>([](TfrmAberturaDg *f) {
        f->edDataDiagnostico->SetDate(TDateTime::EncodeDate(2025, 12, 20));
        f->cbTecnicos->SetKeyValue(40);
        f->btnGravar->click();
        return int(mrNone);
    });
    modal.on<TfrmControleIatfDg1>([&](TfrmControleIatfDg1 *f) {
        if (!Ativar(f))
            return int(mrCancel);
        f->GridAnimais->setFocus();
        Tecla(Qt::Key_F5);
        return int(mrNone);
    });
    modal.on<TfrmLocalizarAnimaisDgIatf>([](TfrmLocalizarAnimaisDgIatf *f) {
        if (!Ativar(f))
            return int(mrCancel);
        digitar(QStringLiteral("201"));
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_Return);
        Ativar(f);
        Tecla(Qt::Key_Escape);
        return int(mrNone);
    });
    modal.on<TfrmEdicaoDg1Iatf>([](TfrmEdicaoDg1Iatf *f) {
        if (!Ativar(f))
            return int(mrCancel);
        Tecla(Qt::Key_Return); // score -> weight
        Tecla(Qt::Key_Return); // -> note, kept
        Tecla(Qt::Key_Return); // -> gestation days
        Tecla(Qt::Key_Return); // -> diagnosis
        Tecla(Qt::Key_V);
        Tecla(Qt::Key_Return); // -> the diagnosis button
        Tecla(Qt::Key_Return); // saves
        return int(mrNone);
    });
    QString repassado;
    modal.on<TfrmAnimaisInventarioCadastro>([&](TfrmAnimaisInventarioCadastro *i) {
        if (!Ativar(i))
            return int(mrCancel);
        repassado = i->edNumeroAnimal->text() + QLatin1Char('|') + i->edNumeroChip->text() + QLatin1Char('|')
                    + i->cbInventario->KeyValue();
        i->cbIdadeMeses->setCurrentIndex(4);
        i->btnGravar->setFocus();
        Tecla(Qt::Key_Return);
        return int(mrCancel);
    });
    m_main->actOpenControleIatf->trigger();
    qInfo().noquote() << "Repasse do DG:" << modal.shown << textos(caixas) << repassado;
    ROTEIRO_CUMPRIDO(modal);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    PASSO_INTERNO(repasseNasConfiguracoes(false, false));
    QVERIFY(regras("repasse do DG"));

    // The inventory of the hand-overs goes to the service with every animal as stored.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT nome_inventario FROM tb_inventarios")), QStringList{m_t.nome});
    m_servico->requests.clear();
    ModalScript envio; // one script at a time holds the window hook
    envio.on<TfrmListaInventarios>([&](TfrmListaInventarios *l) {
        assinarSemBackup(envio);
        l->btnSelectAllInventarios->click();
        l->btnUpload->click();
        return int(mrCancel);
    });
    m_main->actOpenInventarios->trigger();
    ROTEIRO_CUMPRIDO(envio);
    QCOMPARE(m_caixas.last().text, QStringLiteral("Upload efetuado com sucesso."));
    QStringList enviados;
    int documentos = 0;
    for (const auto &r : m_servico->requests)
        if (r.method == "POST" && r.path.contains(QStringLiteral("/uploads/"))) {
            ++documentos;
            const QJsonObject lote = loteEnviado(r);
            QCOMPARE(lote.value(QStringLiteral("nome_inventario")).toString(), m_t.nomeEnviado);
            for (const QJsonValue &a : lote.value(QStringLiteral("animais")).toArray()) {
                const QJsonObject animal = a.toObject();
                enviados << QStringList{animal.value(QStringLiteral("numero_animal")).toString(),
                                        animal.value(QStringLiteral("numero_chip")).toString(),
                                        animal.value(QStringLiteral("numero_sisbov")).toString(),
                                        animal.value(QStringLiteral("obs")).toString()}
                                .join(QLatin1Char('|'));
            }
        }
    QCOMPARE(documentos, 1);
    // Every hand-over, number, chip, SISBOV and note; the run's text as the service gets it.
    const QString hostil = QStringLiteral("H-") + m_t.numeroEnviado, hostilChip = QStringLiteral("K-") + m_t.numeroEnviado;
    QCOMPARE(enviados, (QStringList{QStringLiteral("M1|982000000011||"), QStringLiteral("Mimosa dAvila|9820009001||"),
                                    QStringLiteral("M2|982000000012||"), QStringLiteral("M3|982000000013||"),
                                    hostil + QLatin1Char('|') + hostilChip + QStringLiteral("||"),
                                    QStringLiteral("201|201||")}));
    QCOMPARE(count(QStringLiteral("tb_inventarios")), 0);
    QCOMPARE(count(QStringLiteral("tb_inventarios_animais")), 0);
    QVERIFY(regras("upload do inventário dos repasses"));
}
