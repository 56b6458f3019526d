#pragma once

#include "platform/ImageList.h"
#include "platform/SqlDataSet.h"

#include <QObject>

// Button and menu pictures and the scratch query of reports and the inventory.
class TdmUtils : public QObject
{
    Q_OBJECT
public:
    explicit TdmUtils(QObject *parent = nullptr);
    ~TdmUtils() override;

    // 64 by 64; buttons draw them 20 to 32 wide.
    TImageList *imgButtons;
    // The same pictures at 16 by 16, for the main menu.
    TImageList *imgMenu;
    // A query without SQL text, on the main connection.
    SqlDataSet *tbTemp;

    // Closes the query, gives it the text, opens it with every row fetched and
    // the cursor on the first; a database error reaches the caller.
    void OpenQuery(SqlDataSet *query, const QString &sql);
    // Closes the query when it is open; nothing otherwise.
    void CloseQuery(SqlDataSet *query);
};

// What each picture of imgButtons and imgMenu shows.
namespace Imagens {
enum : int {
    Novo = 0,
    Gravar = 1,
    Cancelar = 2,
    Alterar = 3,
    Carga = 4,
    Excluir = 5,
    Localizar = 6,
    Atualizar = 7,
    Upload = 8,
    Planilha = 9,
    SelecionarTodos = 10,
    LimparSelecao = 11,
    Configuracoes = 12,
    Protocolo = 13,
    Animais = 14,
    Touros = 15,
    Mesclar = 16,
    Relatorio = 17,
    Calendario = 18,
    Avancar = 19,
    Voltar = 20,
    Rodada = 21,
    Sair = 22,
    Backup = 23,
    Leitor = 24,
    Informacao = 25,
    Atualizacoes = 26,
    AtualizarLotes = 27,
    Imprimir = 28,
    Usuario = 29,
    Confirmar = 30,
    Aviso = 31,
    Count = 32
};
} // namespace Imagens

extern TdmUtils *dmUtils;

class QAbstractButton;

// A button's picture of imgButtons, drawn `largura` wide; none while the data
// module does not exist (a window built on its own).
void FiguraBotao(QAbstractButton *botao, int imagem, int largura = 20);
