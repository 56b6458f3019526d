#include "Temporada.h"

#include "iatf/diagnosis/LocalizarAnimaisDgIatf.h"
#include "iatf/rounds/AnimaisIatfRodadaCadastro.h"
#include "iatf/rounds/ProtocoloIatfCadastro.h"

#include <QRadioButton>

namespace {
QString dataSql(const QDate &d) { return d.toString(Qt::ISODate); }
TDateTime dataDe(const QDate &d) { return TDateTime::EncodeDate(d.year(), d.month(), d.day()); }

// The reader as the settings leave it: a keyboard when the step uses it.
struct LeitorTeclado
{
    explicit LeitorTeclado(bool ligado) { TLeitorBastao::GetInstance()->TipoLeitor = ligado ? tpUsb : tpNenhum; }
    ~LeitorTeclado() { TLeitorBastao::GetInstance()->TipoLeitor = tpNenhum; }
};

// The search by chip, chosen with the mouse as the technician does before reading.
void buscaPorChip(RadioGroup *tipo)
{
    QRadioButton *chip = tipo->button(1);
    QTest::mouseClick(chip, Qt::LeftButton, Qt::NoModifier, QPoint(5, chip->height() / 2));
    processar();
}

// The reader "types" the code and its Enter.
void lerBastao(const QString &codigo)
{
    digitar(codigo);
    Tecla(Qt::Key_Return);
}
} // namespace

QString tst_Temporada::numeroNoLote(int idLote, const QString &chip) const
{
    return m_db->scalar(QStringLiteral("SELECT numero_animal FROM tb_iatf1 WHERE id_lote = %1 AND numero_chip = %2")
                            .arg(QString::number(idLote), SqlTextLiteral(chip)))
        .toString();
}

QString tst_Temporada::colunaDoAnimal(const QString &coluna, qint32 idAnimal) const
{
    return m_db->scalar(QStringLiteral("SELECT %1 FROM tb_iatf1 WHERE id_animal = %2").arg(coluna).arg(idAnimal))
        .toString();
}

qint32 tst_Temporada::animalNoLote(int idLote, const QString &chip) const
{
    return m_db->scalar(QStringLiteral("SELECT id_animal FROM tb_iatf1 WHERE id_lote = %1 AND numero_chip = %2")
                           .arg(QString::number(idLote), SqlTextLiteral(chip)))
        .toInt();
}

// What the service must receive of an animal's round: the columns named as they were
// stored (plain values the sanitiser leaves alone), her number as it is sent, and the
// texts typed as written out.
void tst_Temporada::esperarNaRodada(int idLote, const QString &operacao, qint32 idAnimal, const QStringList &colunas,
                                    const QMap<QString, QString> &textos)
{
    const QString tabela = QStringLiteral("tb_") + operacao.toLower();
    QMap<QString, QString> valores = textos;
    for (const QString &c : colunas)
        valores.insert(c, m_db->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE id_lote = %3 AND id_animal = %4")
                                           .arg(c, tabela, QString::number(idLote), QString::number(idAnimal)))
                              .toString());
    valores.insert(QStringLiteral("numero_animal"), numeroEnviado(valores.value(QStringLiteral("numero_animal"))));
    m_rodadasIatf.insert(QStringLiteral("%1:%2:%3").arg(idLote).arg(operacao).arg(idAnimal), valores);
}

void tst_Temporada::conferirRodadaIatf(int idLote, const QString &operacao, const QJsonObject &animal)
{
    const QString chave =
        QStringLiteral("%1:%2:%3").arg(idLote).arg(operacao).arg(animal.value(QStringLiteral("id_animal")).toInt());
    if (!m_rodadasIatf.contains(chave))
        return;
    const QMap<QString, QString> &esperado = m_rodadasIatf[chave];
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
        QVERIFY2(animal.value(it.key()).toVariant().toString() == it.value(),
                 qPrintable(chave + QLatin1Char(' ') + it.key() + QLatin1String(": ")
                            + animal.value(it.key()).toVariant().toString() + QLatin1String(" <> ") + it.value()));
    m_rodadasRecebidas.insert(chave);
}

QStringList tst_Temporada::rodadasNaoRecebidas() const
{
    QStringList faltam;
    for (auto it = m_rodadasIatf.cbegin(); it != m_rodadasIatf.cend(); ++it)
        if (!m_rodadasRecebidas.contains(it.key()))
            faltam << it.key();
    return faltam;
}

// The service keeps what it received of the lot and offers it again, as a lot, for
// the next round: the lists of the lot answer are the rows it was sent.
void tst_Temporada::devolverLoteIatf(int idLote)
{
    for (const auto &r : m_servico->requests) {
        if (r.method != "POST" || !r.path.contains(QStringLiteral("/uploads/iatf/")))
            continue;
        const QJsonObject lote = loteEnviado(r);
        if (lote.value(QStringLiteral("id")).toInt() != idLote)
            continue;
        m_servicoIatf.insert(QStringLiteral("lote"), QJsonArray{lote});
        m_servicoIatf.insert(lote.value(QStringLiteral("operacao")).toString().toLower(),
                             lote.value(QStringLiteral("animais")).toArray());
        if (lote.contains(QStringLiteral("sem_origem")))
            m_servicoIatf.insert(QStringLiteral("sem_origem"), lote.value(QStringLiteral("sem_origem")).toArray());
    }
    QVERIFY(m_servicoIatf.contains(QStringLiteral("lote")));
    // An identification corrected in a round holds for the animal in every list the
    // service hands back.
    for (const QJsonValue &v : m_servicoIatf.value(QStringLiteral("iatf5"))) {
        const QJsonObject corrigido = v.toObject();
        if (corrigido.value(QStringLiteral("alt_dados")).toInt() != 1)
            continue;
        for (auto lista = m_servicoIatf.begin(); lista != m_servicoIatf.end(); ++lista) {
            QJsonArray linhas;
            for (const QJsonValue &l : lista.value()) {
                QJsonObject o = l.toObject();
                if (o.value(QStringLiteral("id_animal")) == corrigido.value(QStringLiteral("id_animal")))
                    for (const char *c : {"numero_animal", "numero_chip", "id_raca", "id_categoria_partos"})
                        o.insert(QLatin1String(c), corrigido.value(QLatin1String(c)));
                linhas.append(o);
            }
            lista.value() = linhas;
        }
    }
    // The wire's members, by the download's own elements; where the column has
    // another name ("obs" is obs_iatf, "peso_animal" peso_animal_kg ...) that one.
    const auto comoBaixado = [](const QJsonObject &modelo, const QJsonObject &enviado) {
        QJsonObject e;
        for (auto it = modelo.begin(); it != modelo.end(); ++it) {
            const QString m = it.key();
            QJsonValue v = enviado.value(m);
            for (const QString &coluna : {m + QLatin1String("_iatf"), m + QLatin1String("_kg"), m + QLatin1Char('1'),
                                          m.mid(3), m.mid(3) + QLatin1Char('1')})
                if (v.isUndefined())
                    v = enviado.value(coluna);
            // An animal new on this computer went up under its local (negative) id; the
            // service hands it back under one of its own, as it would.
            if (m.startsWith(QLatin1String("id_animal")) && v.isDouble() && v.toInteger() < 0)
                v = 900000 - v.toInteger();
            e.insert(m, v.isUndefined() ? QJsonValue(QJsonValue::Null) : v);
        }
        return e;
    };
    const QJsonObject cabecalho = m_servicoIatf.value(QStringLiteral("lote")).first().toObject();
    QJsonObject dados{{QStringLiteral("lote"), comoBaixado(F::cabecalhoLoteIatf(idLote, QString()), cabecalho)}};
    for (int n = 1; n <= 5; ++n)
        for (const QString &lista : {QStringLiteral("iatf%1").arg(n), QStringLiteral("dg%1").arg(n)}) {
            QJsonArray linhas;
            for (const QJsonValue &a : m_servicoIatf.value(lista)) {
                const QJsonObject modelo = lista.startsWith(QLatin1String("iatf")) ? F::animalIatf(0, idLote, QString())
                                                                                   : F::animalDg(0, idLote, QString());
                linhas.append(comoBaixado(modelo, a.toObject()));
            }
            dados.insert(lista, linhas);
        }
    QJsonArray semOrigem;
    for (const QJsonValue &a : m_servicoIatf.value(QStringLiteral("sem_origem")))
        semOrigem.append(comoBaixado(F::animalSemOrigem(0, idLote, QString()), a.toObject()));
    dados.insert(QStringLiteral("sem_origem"), semOrigem);
    m_servico->downloads.lotesIatf.insert(idLote, QJsonObject{{QStringLiteral("data"), dados}});

    // Listed among the lots; the pre-lot it came from is no longer on offer.
    QJsonObject lista = m_servico->downloads.listaIatf.value(QStringLiteral("data")).toObject();
    const auto semEste = [idLote](const QJsonArray &a) {
        QJsonArray r;
        for (const QJsonValue &v : a)
            if (v.toObject().value(QStringLiteral("id")).toInt() != idLote)
                r.append(v);
        return r;
    };
    QJsonArray lotes = semEste(lista.value(QStringLiteral("iatf")).toArray());
    lotes.append(QJsonObject{{QStringLiteral("id"), idLote},
                             {QStringLiteral("nome_lote"), cabecalho.value(QStringLiteral("nome_lote"))},
                             {QStringLiteral("nome_raca"), QJsonValue::Null},
                             {QStringLiteral("qtd_animais"), int(m_servicoIatf.value(QStringLiteral("iatf1")).size())},
                             {QStringLiteral("data_inseminacao"), cabecalho.value(QStringLiteral("data_inseminacao"))}});
    lista.insert(QStringLiteral("iatf"), lotes);
    lista.insert(QStringLiteral("pre_lote"), semEste(lista.value(QStringLiteral("pre_lote")).toArray()));
    m_servico->downloads.listaIatf.insert(QStringLiteral("data"), lista);
}

// Only that lot ticked in the download window; the others are here already.
void tst_Temporada::baixarLoteIatf(int idLote)
{
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    modal.on<TfrmLoginUser>(assinar);
    modal.on<TfrmImportadorLotesIatf>([idLote](TfrmImportadorLotesIatf *f) {
        f->cbFazendas->SetKeyValue(qint64(F::Fazenda));
        f->cbEstacoesMonta->SetKeyValue(qint64(F::Estacao));
        f->btnListarLotes->click();
        if (f->tbDownloads->Locate(QStringLiteral("id_lote"), idLote))
            f->GridLotes->SetTicked(true);
        f->btnImportarSelecionados->click();
        return int(mrCancel);
    });
    m_main->actOpenDownloadsIatf->trigger();
    ROTEIRO_CUMPRIDO(modal);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    QCOMPARE(count(QStringLiteral("tb_lotes_iatf"), QStringLiteral("id = %1").arg(idLote)), 1);
    QCOMPARE(count(QStringLiteral("tb_iatf1"), QStringLiteral("id_lote = %1").arg(idLote)),
             int(m_servicoIatf.value(QStringLiteral("iatf1")).size()));
    m_regras->Aceitar(QStringLiteral("tb_uploads_iatf"), {idLote}); // the service's rows, not work to send
    QVERIFY(regras("lote baixado de novo"));
}

// Diagnosis round n opened from the operations window (pressed twice, opened once);
// each animal found by F5 (by number, or by chip with the stick reader) and diagnosed
// empty with this run's note, all by keyboard.
void tst_Temporada::dgIatf(int idLote, int n, const QDate &dia, const QList<qint32> &animais, bool leitor)
{
    ModalScript modal;
    const LeitorTeclado bastao(leitor);
    QList<qint32> vistos; // the animals whose form was saved
    const int caixas = int(m_caixas.size());
    // Each diagnosis by another technician than the one before it.
    const int tecnico = n % 2 ? 41 : 40;
    abrirLoteIatf(modal, idLote, [n](TfrmOperacoesLotesIatf *f) { pressionarDuasVezes(f->BotoesDg[n - 1]); });
    modal.on<TfrmAberturaDg>([dia, tecnico](TfrmAberturaDg *f) {
        f->edDataDiagnostico->SetDate(dataDe(dia));
        f->cbTecnicos->SetKeyValue(tecnico);
        f->btnGravar->click();
        return int(mrNone);
    });
    modal.on(QStringLiteral("TfrmControleIatfDg%1").arg(n), [&animais](Form *f) {
        auto *c = static_cast<TfrmControleDg *>(f);
        for (int i = 0; i < animais.size(); ++i) {
            if (!Ativar(c))
                return int(mrCancel);
            c->GridAnimais->setFocus();
            Tecla(Qt::Key_F5);
        }
        return int(mrNone);
    });
    for (const qint32 id : animais) {
        const QString chip = colunaDoAnimal(QStringLiteral("numero_chip"), id);
        const QString numero = colunaDoAnimal(QStringLiteral("numero_animal"), id);
        modal.on<TfrmLocalizarAnimaisDgIatf>([leitor, chip, numero](TfrmLocalizarAnimaisDgIatf *f) {
            if (!Ativar(f))
                return int(mrCancel);
            if (leitor) {
                buscaPorChip(f->rgTipoBusca);
                lerBastao(chip); // to the open button
            } else {
                digitar(numero);
                Tecla(Qt::Key_Return);
            }
            Tecla(Qt::Key_Return); // opens
            Ativar(f);
            Tecla(Qt::Key_Escape);
            return int(mrNone);
        });
        modal.on(QStringLiteral("TfrmEdicaoDg%1Iatf").arg(n), [this, n, id, &vistos](Form *f) {
            auto *e = static_cast<TfrmEdicaoDgIatf *>(f);
            if (!Ativar(e))
                return int(mrCancel);
            e->edObservacao->setFocus();
            e->edObservacao->selectAll(); // over the note the round before left
            digitarTexto();
            vistos << id;
            if (n > 1)
                Tecla(Qt::Key_Return); // over the previous round's gestation days
            Tecla(Qt::Key_Return); // -> gestation days
            Tecla(Qt::Key_Return); // empty: -> diagnosis
            Tecla(Qt::Key_V);
            Tecla(Qt::Key_Return); // -> the diagnosis button
            Tecla(Qt::Key_Return); // saves
            return int(mrNone);
        });
    }
    m_main->actOpenControleIatf->trigger();
    const QString rodada = QStringLiteral("DG%1").arg(n);
    qInfo().noquote() << rodada << idLote << "janelas:" << modal.shown << "caixas:" << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    QCOMPARE(modal.shown.count(QStringLiteral("TfrmAberturaDg")), 1);
    QCOMPARE(modal.shown.count(QStringLiteral("TfrmControleIatfDg%1").arg(n)), 1);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    QCOMPARE(count(QStringLiteral("tb_uploads_iatf"), QStringLiteral("id_lote = %1").arg(idLote)), 1);
    QCOMPARE(count(QStringLiteral("tb_uploads_iatf"), QStringLiteral("id_lote = %1 AND nome_operacao = '%2'")
                                                          .arg(idLote)
                                                          .arg(rodada)),
             1);
    for (const qint32 id : animais) {
        const QString onde = QStringLiteral("SELECT %1 FROM tb_dg%2 WHERE id_lote = %3 AND id_animal = %4")
                                 .arg(QStringLiteral("%1"), QString::number(n), QString::number(idLote),
                                      QString::number(id));
        QVERIFY2(vistos.contains(id), qPrintable(QString::number(id)));
        QCOMPARE(m_db->rows(onde.arg(QStringLiteral("dg_prenhez, data_dg, id_tecnico_us, obs"))),
                 QStringList{QStringLiteral("VS:%1:%2:").arg(dataSql(dia), QString::number(tecnico)) + m_t.nota});
        esperarNaRodada(idLote, rodada, id,
                        {QStringLiteral("numero_animal"), QStringLiteral("data_dg"), QStringLiteral("dg_prenhez"),
                         QStringLiteral("dias_inseminacao"), QStringLiteral("origem_animal"), QStringLiteral("id_tecnico_us")},
                        {{QStringLiteral("obs"), m_t.notaEnviada}});
    }
    QVERIFY(regras(qPrintable(rodada)));
}

// Insemination round n: the lot's protocol of the round, then "Novo" and each animal
// taken from the diagnosis before it (searched by number, or by chip with the stick
// reader) with bull, batch, inseminator, technician and this run's note.
void tst_Temporada::iatfRodada(int idLote, int n, const QDate &dia, const QStringList &chips, bool leitor)
{
    ModalScript modal;
    const LeitorTeclado bastao(leitor);
    QStringList gravados;
    const int caixas = int(m_caixas.size());
    // Each round another bull, batch, inseminator and technician than the round before
    // (the first round's are Touro Bravo's P-001, João and Dra. Márcia).
    const bool par = n % 2 == 0;
    const QString touro = par ? QStringLiteral("101") : QStringLiteral("100");
    const QString partida = par ? QStringLiteral("P-002/23") : QStringLiteral("P-001");
    const QString inseminador = par ? QStringLiteral("51") : QStringLiteral("50");
    const QString tecnico = par ? QStringLiteral("41") : QStringLiteral("40");
    abrirLoteIatf(modal, idLote, [n](TfrmOperacoesLotesIatf *f) {
        if (!Ativar(f))
            return;
        f->BotoesRodada[n - 1]->setFocus();
        Tecla(Qt::Key_Space);
    });
    modal.on(QStringLiteral("TfrmControleIatf%1").arg(n), [](Form *f) {
        auto *c = static_cast<TfrmControleRodada *>(f);
        c->btnProtocoloLote->click();
        c->btnNovoAnimal->click();
        return int(mrCancel);
    });
    // The day and hour, a standard protocol laid onto the day, the implant's use.
    modal.on<TfrmProtocoloIatfCadastro>([dia](TfrmProtocoloIatfCadastro *f) {
        f->edDataInseminacao->SetDate(dataDe(dia));
        f->edHoraInseminacao->SetTime(TDateTime::EncodeTime(7, 30, 0));
        escolher(f->cbProtocolosPadrao, QStringLiteral("Protocolo 9"));
        f->btnAtualizarProtocolo->click();
        TPaginasProtocolo *p = f->pcProtocolo;
        for (int i = 0; i < p->count(); ++i)
            if (p->widget(i)->isAncestorOf(p->rgUsoImplante))
                p->setCurrentIndex(i);
        QRadioButton *uso = p->rgUsoImplante->button(2);
        QTest::mouseClick(uso, Qt::LeftButton, Qt::NoModifier, QPoint(5, uso->height() / 2));
        f->btnGravar->click();
        return f->ModalResult();
    });
    modal.on(QStringLiteral("TfrmAnimaisIatf%1Cadastro").arg(n), [&, idLote](Form *f) {
        auto *a = static_cast<TfrmAnimaisIatfRodadaCadastro *>(f);
        for (const QString &chip : chips) {
            if (!Ativar(a))
                return int(mrCancel);
            if (leitor) {
                buscaPorChip(a->rgTipoBusca);
                a->edBuscaAnimal->setFocus();
                lerBastao(chip); // to the import button
            } else {
                a->edBuscaAnimal->setFocus();
                digitar(numeroNoLote(idLote, chip));
                Tecla(Qt::Key_Return);
            }
            Tecla(Qt::Key_Return); // takes the animal over
            escolher(a->cbTouros, QLatin1String(par ? "Campe" : "Touro B"));
            escolher(a->cbPartidas, QLatin1String(par ? "P-002" : "P-001"));
            escolher(a->cbInseminadores, QLatin1String(par ? "Pe" : "Jo"));
            escolher(a->cbTecnicos, QLatin1String(par ? "Dr." : "Dra"));
            a->edObservacao->setFocus();
            digitarTexto();
            gravados << chip;
            a->btnGravar->setFocus();
            Tecla(Qt::Key_Space);
        }
        return int(mrCancel);
    });
    m_main->actOpenControleIatf->trigger();
    const QString rodada = QStringLiteral("IATF%1").arg(n);
    qInfo().noquote() << rodada << idLote << "janelas:" << modal.shown << "caixas:" << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    const QString tabela = QStringLiteral("tb_iatf%1").arg(n);
    QCOMPARE(count(tabela, QStringLiteral("id_lote = %1").arg(idLote)), int(chips.size()));
    QCOMPARE(count(QStringLiteral("tb_uploads_iatf"), QStringLiteral("id_lote = %1").arg(idLote)), 1);
    QCOMPARE(count(QStringLiteral("tb_uploads_iatf"), QStringLiteral("id_lote = %1 AND nome_operacao = '%2'")
                                                          .arg(idLote)
                                                          .arg(rodada)),
             1);
    QCOMPARE(gravados, chips);
    for (const QString &chip : chips) {
        const qint32 id = animalNoLote(idLote, chip);
        QCOMPARE(m_db->rows(QStringLiteral("SELECT numero_chip, data_inseminacao, id_touro, partida_touro, id_inseminador, "
                                           "id_tecnico, obs_iatf FROM %1 WHERE id_lote = %2 AND id_animal = %3")
                                .arg(tabela, QString::number(idLote), QString::number(id))),
                 (QStringList{QStringList{chip, dataSql(dia), touro, partida, inseminador, tecnico, m_t.nota}.join(
                     QLatin1Char(':'))}));
        esperarNaRodada(idLote, rodada, id,
                        {QStringLiteral("numero_animal"), QStringLiteral("data_inseminacao"), QStringLiteral("id_touro"),
                         QStringLiteral("partida_touro"), QStringLiteral("id_inseminador"), QStringLiteral("id_tecnico")},
                        {{QStringLiteral("obs_iatf"), m_t.notaEnviada}});
    }
    QVERIFY(regras(qPrintable(rodada)));
}

// The lot made from the pre-lot through its whole season: each operation waits for
// the one before it to reach the service, which hands the lot back for the next.
void tst_Temporada::rodadasIatf()
{
#define ETAPA(chamada)                                                                                                 \
    chamada;                                                                                                           \
    if (QTest::currentTestFailed())                                                                                    \
        return;
    const int lote = F::PreLoteIatf;
    const QStringList ambas{QStringLiteral("N1"), QStringLiteral("N2")};
    m_servicoIatf.clear();
    const auto animais = [&](const QStringList &chips) {
        QList<qint32> ids;
        for (const QString &c : chips)
            ids << animalNoLote(lote, c);
        return ids;
    };
    const auto devolver = [&](bool enviar = true) {
        if (enviar)
            uploadsIatf();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(rodadasNaoRecebidas(), QStringList());
        QCOMPARE(count(QStringLiteral("tb_lotes_iatf"), QStringLiteral("id = %1").arg(lote)), 0);
        devolverLoteIatf(lote);
        if (QTest::currentTestFailed())
            return;
        baixarLoteIatf(lote);
    };
    // The first round went up in the season's first upload.
    ETAPA(devolver(false));
    // The first round's day is the pre-lot's (10/03/2026); each step a few days or a month on.
    // Every animal of the first round is diagnosed at DG1, or its upload is refused.
    QList<qint32> primeira;
    for (const QString &id : m_db->rows(QStringLiteral("SELECT id_animal FROM tb_iatf1 WHERE id_lote = %1 ORDER BY rowid")
                                            .arg(lote)))
        primeira << id.toInt();
    ETAPA(dgIatf(lote, 1, QDate(2026, 4, 9), primeira, false));
    ETAPA(devolver());
    ETAPA(iatfRodada(lote, 2, QDate(2026, 4, 11), ambas, false));
    ETAPA(devolver());
    ETAPA(dgIatf(lote, 2, QDate(2026, 5, 11), animais(ambas), true));
    ETAPA(devolver());
    ETAPA(iatfRodada(lote, 3, QDate(2026, 5, 13), ambas, true));
    ETAPA(devolver());
    // One animal diagnosed, then the round opened again on another day: the diagnosis
    // keeps its day, the animal still to be seen moves to the new one.
    // The program closed and started again between the two days.
    ETAPA(dgIatf(lote, 3, QDate(2026, 6, 12), animais({QStringLiteral("N1")}), false));
    ETAPA(reiniciarPrograma());
    ETAPA(dgIatf(lote, 3, QDate(2026, 6, 14), animais({QStringLiteral("N2")}), false));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT numero_chip || ' ' || data_dg FROM tb_dg3 WHERE id_lote = %1 "
                                       "AND numero_chip IN ('N1', 'N2') ORDER BY numero_chip")
                            .arg(lote)),
             (QStringList{QStringLiteral("N1 2026-06-12"), QStringLiteral("N2 2026-06-14")}));
    ETAPA(devolver());
    ETAPA(iatfRodada(lote, 4, QDate(2026, 6, 16), ambas, false));
    ETAPA(devolver());
    ETAPA(dgIatf(lote, 4, QDate(2026, 7, 16), animais(ambas), false));
    ETAPA(devolver());
    ETAPA(iatfRodada(lote, 5, QDate(2026, 7, 18), ambas, false));
    ETAPA(devolver());
    // The second animal's identification corrected from her IATF5 row, with nothing of
    // the lot waiting to go up: she is known by her id from here on.
    const QList<qint32> ids = animais(ambas);
    ETAPA(corrigirDadosIatf(lote, 5, QStringLiteral("N2")));
    ETAPA(devolver());
    ETAPA(dgIatf(lote, 5, QDate(2026, 8, 17), ids, false));
#undef ETAPA
}
