#pragma once

#include <QString>

class SqlDataSet;
class TZeosQuery;

// Records made on this computer get negative ids: one below the smallest, or -1.
// tabela and alias come from fixed texts in code.
qint32 ProximoIdLocal(TZeosQuery &query, const char *tabela, const char *alias);

// Only a record made on this computer (negative id) that is still stored can be
// changed here; any other raises, so a change never passes for saved.
void ExigirRegistroLocal(TZeosQuery &query, const char *tabela, qint32 id);

// Collects the broken rules of a save, one "* " line each, in the order given.
class TRegras
{
public:
    void regra(bool quebrada, const char *texto);
    // Raises one exception with every line collected, when there is any.
    void Verificar() const;

private:
    QString m_msg;
};

// Re-opens a list with the rows of <view> whose <coluna> holds the text, in the
// given order; "Iniciando" (contendo false) matches the start of the column,
// "Contendo" anywhere. An empty text (trimmed) leaves the list as it is.
// Returns false when nothing was run.
bool AbrirBusca(SqlDataSet *lista, const char *view, const char *coluna, const char *ordem, const QString &texto,
                bool contendo);

// Re-reads a list when it is open, staying on the same row number.
void Atualizar(SqlDataSet *lista);
