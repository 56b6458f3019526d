/*
 * Builds the thirty shared lookup data sets of dmCombos in one constructor and publishes the
 * module through the global dmCombos pointer. Each list goes through make, which names the object,
 * marks it shared, records its key and shown fields and an optional table name, and appends it to
 * m_all, so DataSets() returns the lists in the order of the make calls. The two detail lists are
 * tied to their masters only after every list exists. The global is set last, and it is cleared on
 * destruction only by the instance it still points to.
 */
#include "core/DataModuleCombos.h"

TdmCombos *dmCombos = nullptr;

namespace {
// Builds the product list of one protocol stage by splicing the flag column name into the WHERE
// clause: produtos("es_fase_gnrh") gives a query ending in "WHERE es_fase_gnrh = 1;". The argument
// becomes a column name in the SQL text, and every call here passes a literal flag column.
QString produtos(const char *phase)
{
    return QStringLiteral("SELECT id, nome_produto \nFROM view_combo_produtos_protocolo\nWHERE %1 = 1;")
        .arg(QLatin1String(phase));
}
} // namespace

// Each list is parented to the module, so it is deleted with it; names is an empty string for
// lists that pass no table name. Appending to m_all here is what puts the list into DataSets(), so
// a list created any other way would be missing there.
SqlDataSet *TdmCombos::make(const char *name, const QString &sql, const QString &keyField, const QString &listField,
                            const QString &names)
{
    auto *ds = new SqlDataSet(sql, this);
    ds->setObjectName(QLatin1String(name));
    ds->SetShared(true);
    ds->SetLookupFields(keyField, listField);
    ds->SetLookupNames(names);
    m_all.append(ds);
    return ds;
}

TdmCombos::TdmCombos(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmCombos"));
    const QString id = QStringLiteral("id");
    // These query texts are shared by several lists, but each make call still creates its own data
    // set: the touros text backs four independent objects, the tecnicos text three and the
    // estacoes text two.
    const QString touros = QStringLiteral("SELECT  * FROM view_combo_touros;");
    const QString tecnicos = QStringLiteral("SELECT * FROM view_combo_tecnicos;");
    const QString estacoes = QStringLiteral("SELECT * FROM view_combo_estacoes_monta;");

    tbComboFazendas = make("tbComboFazendas", QStringLiteral("SELECT  * FROM view_combo_fazendas;"), id,
                           QStringLiteral("nome_fazenda"));
    tbComboEstacoesMonta = make("tbComboEstacoesMonta", estacoes, id, QStringLiteral("nome_estacao"));
    tbComboEstacoesGeral = make("tbComboEstacoesGeral", estacoes, id, QStringLiteral("nome_estacao"));
    // A list that leaves rows of its table out names a stored key of them from the table.
    const QString fazendas = QStringLiteral("tb_fazendas");
    tbComboFazendasIatf = make("tbComboFazendasIatf", QStringLiteral("SELECT * FROM view_fazendas_iatf;"),
                               QStringLiteral("id_fazenda"), QStringLiteral("nome_fazenda"), fazendas);
    tbComboFazendasTetf = make("tbComboFazendasTetf", QStringLiteral("SELECT * FROM view_fazendas_tetf"),
                               QStringLiteral("id_fazenda"), QStringLiteral("nome_fazenda"), fazendas);
    tbComboRacas = make("tbComboRacas", QStringLiteral("SELECT  * FROM view_combo_racas;"), id, QStringLiteral("nome_raca"));
    tbComboCategoriasParto = make("tbComboCategoriasParto", QStringLiteral("SELECT * FROM view_combo_categorias_parto;"),
                                  id, QStringLiteral("nome_categoria"));
    tbComboProgramasFomento = make("tbComboProgramasFomento",
                                   QStringLiteral("SELECT * FROM view_combo_programas_fomento;"), id,
                                   QStringLiteral("nome_programa"));
    // Only rows with tipo_protocolo = 1 are listed. The tb_protocolos_padrao table name is what
    // lets a stored protocol outside that filter still be named, as with the filtered farm lists
    // above.
    tbComboProtocolosPadraoIatf = make("tbComboProtocolosPadraoIatf",
                                       QStringLiteral("SELECT * FROM view_combo_protocolos_padrao\nWHERE tipo_protocolo = 1;"),
                                       id, QStringLiteral("nome_protocolo"),
                                       QStringLiteral("tb_protocolos_padrao"));
    // A protocol (a standard one, a stored one) may name a product of another stage.
    const QString produto = QStringLiteral("nome_produto");
    const QString nomeProduto = QStringLiteral("tb_produtos_protocolo");
    tbComboProdutosImplante = make("tbComboProdutosImplante", produtos("es_implante"), id, produto, nomeProduto);
    tbComboProdutosEstrogenio =
        make("tbComboProdutosEstrogenio", produtos("es_sincronizador_onda"), id, produto, nomeProduto);
    tbComboProdutosLuteolise = make("tbComboProdutosLuteolise", produtos("es_fase_luteolise"), id, produto, nomeProduto);
    tbComboProdutosFolicular =
        make("tbComboProdutosFolicular", produtos("es_fase_desenvolvimento_folicular"), id, produto, nomeProduto);
    tbComboProdutosOvulatorio =
        make("tbComboProdutosOvulatorio", produtos("es_fase_estimulo_ovulatorio"), id, produto, nomeProduto);
    tbComboProdutosGnrh = make("tbComboProdutosGnrh", produtos("es_fase_gnrh"), id, produto, nomeProduto);
    tbComboTouros = make("tbComboTouros", touros, id, QStringLiteral("nome_touro"));
    // The batch is stored as its code, so the code is key and text alike: a stored
    // batch the chosen bull's list leaves out names itself.
    tbComboPartidas = make("tbComboPartidas",
                           QStringLiteral("SELECT  * FROM view_combo_partidas_touros\nWHERE id_touro = :id;"),
                           QStringLiteral("partida"), QStringLiteral("partida"));
    tbComboExperimentos = make("tbComboExperimentos", QStringLiteral("SELECT * FROM view_combo_experimentos;"), id,
                               QStringLiteral("nome_experimento"));
    tbComboTratamentos = make("tbComboTratamentos",
                              QStringLiteral("SELECT * FROM view_combo_tratamentos\nWHERE id_experimento = :id;"), id,
                              QStringLiteral("nome_tratamento"), QStringLiteral("tb_tratamentos"));
    tbComboCentraisInseminacao = make("tbComboCentraisInseminacao",
                                      QStringLiteral("SELECT * FROM view_combo_centrais_inseminacao;"), id,
                                      QStringLiteral("nome_central"));
    tbComboAspiradores = make("tbComboAspiradores", tecnicos, id, QStringLiteral("nome_tecnico"));
    tbComboSelecionadores = make("tbComboSelecionadores", tecnicos, id, QStringLiteral("nome_tecnico"));
    tbComboTecnicos = make("tbComboTecnicos", tecnicos, id, QStringLiteral("nome_tecnico"));
    tbComboInseminadores = make("tbComboInseminadores", QStringLiteral("SELECT * FROM view_combo_inseminadores;"), id,
                                QStringLiteral("nome_inseminador"));
    tbComboPessoas = make("tbComboPessoas", QStringLiteral("SELECT * FROM view_combo_pessoas;"), id,
                          QStringLiteral("nome_pessoa"));
    tbComboAcasalamentos1 = make("tbComboAcasalamentos1", touros, id, QStringLiteral("nome_touro"));
    tbComboAcasalamentos2 = make("tbComboAcasalamentos2", touros, id, QStringLiteral("nome_touro"));
    tbComboAcasalamentos3 = make("tbComboAcasalamentos3", touros, id, QStringLiteral("nome_touro"));
    tbComboMotivosDescarteIatf = make("tbComboMotivosDescarteIatf",
                                      QStringLiteral("SELECT * FROM view_motivos_descarte_iatf;"), id,
                                      QStringLiteral("motivo_descarte"));
    tbComboMotivosDescarteTetf = make("tbComboMotivosDescarteTetf",
                                      QStringLiteral("SELECT * FROM view_motivos_descarte_tetf;"), id,
                                      QStringLiteral("motivo_descarte"));

    // These links are made only after both master and detail lists exist. Each detail query
    // carries the :id parameter in its WHERE clause, and both field arguments given here are id.
    tbComboTratamentos->SetMaster(tbComboExperimentos, id, id);
    tbComboPartidas->SetMaster(tbComboTouros, id, id);

    // The global is set only once every list is built, so code reading dmCombos never meets a
    // half-filled module.
    dmCombos = this;
}

TdmCombos::~TdmCombos()
{
    // The global is cleared only when it still names this instance, so destroying a module after
    // another one replaced it leaves the newer pointer intact.
    if (dmCombos == this)
        dmCombos = nullptr;
}
