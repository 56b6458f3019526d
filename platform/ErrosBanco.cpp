/*
 * Turns a failed Qt SQL error into a Portuguese message for the user. AcaoDoComando picks the
 * action from a statement's first word. MensagemErroBanco reads the native error code and takes
 * its low byte as the primary code. From that it chooses a constraint reason (motivoRestricao,
 * which looks at the full extended code), a cause with advice (causa), or a generic sentence, and
 * it appends the database's own text when there is any. RaiseErroBanco throws that message as the
 * project's exception.
 */
#include "platform/ErrosBanco.h"

#include "platform/Exceptions.h"

#include <QRegularExpression>
#include <QSqlError>

namespace {
// SQLite's primary result codes; the driver gives the extended code, whose low byte is the primary one.
enum : int {
    kPerm = 3,
    kBusy = 5,
    kLocked = 6,
    kNoMem = 7,
    kReadOnly = 8,
    kIoErr = 10,
    kCorrupt = 11,
    kFull = 13,
    kCantOpen = 14,
    kConstraint = 19,
    kNotADb = 26,
};
// Full extended constraint codes, each with 19 as its low byte: 2067 & 0xff = 19. They reach
// motivoRestricao only through the kConstraint branch.
enum : int {
    kConstraintCheck = 275,
    kConstraintForeignKey = 787,
    kConstraintNotNull = 1299,
    kConstraintPrimaryKey = 1555,
    kConstraintTrigger = 1811,
    kConstraintUnique = 2067,
    kConstraintRowId = 2579,
};

// Gives the infinitive phrase that follows "ao" or "Não foi possível". Gravar, and any value not
// listed, falls through to the writing phrase.
QString oQue(AcaoBanco acao)
{
    switch (acao) {
    case AcaoBanco::Ler:
        return QStringLiteral("ler os dados");
    case AcaoBanco::Excluir:
        return QStringLiteral("excluir os dados");
    case AcaoBanco::Abrir:
        return QStringLiteral("abrir o banco de dados");
    case AcaoBanco::Gravar:
        break;
    }
    return QStringLiteral("gravar os dados");
}

// Why a constraint refused the row; empty for a code that is not a constraint's.
QString motivoRestricao(int codigo, AcaoBanco acao)
{
    switch (codigo) {
    case kConstraintUnique:
    case kConstraintPrimaryKey:
    case kConstraintRowId:
        return QStringLiteral("já existe um registro com os mesmos dados");
    case kConstraintForeignKey:
        // A foreign key that refuses a delete means other rows still point at this one. On any
        // other action, it means this row points at a row that is missing.
        return acao == AcaoBanco::Excluir ? QStringLiteral("outros registros dependem dele")
                                          : QStringLiteral("ele se refere a um registro que não existe");
    case kConstraintNotNull:
        return QStringLiteral("falta um dado obrigatório");
    case kConstraintCheck:
        return QStringLiteral("um dos dados tem um valor que não é permitido");
    case kConstraintTrigger:
        return QStringLiteral("uma regra do banco de dados o recusou");
    // The bare code 19, or an extended code not listed above, gets the generic reason.
    default:
        return QStringLiteral("ele não cumpre uma regra do banco de dados");
    }
}

// What happened and what to do, after "Não foi possível <o que>: "; empty when the code says nothing we can explain.
QString causa(int primario)
{
    switch (primario) {
    case kBusy:
    case kLocked:
        return QStringLiteral("outro programa está usando o banco de dados. Feche o outro programa e tente novamente.");
    case kReadOnly:
    case kPerm:
        return QStringLiteral("o banco de dados está protegido contra gravação. Verifique se o arquivo do banco de "
                              "dados e a pasta dele permitem gravação e tente novamente.");
    case kCantOpen:
        return QStringLiteral("o arquivo do banco de dados não pôde ser aberto. Verifique se o arquivo e a pasta dele "
                              "existem e permitem gravação e tente novamente.");
    case kFull:
        return QStringLiteral("o disco está cheio. Libere espaço no disco e tente novamente.");
    case kIoErr:
        return QStringLiteral("houve um erro de leitura ou gravação no disco. Verifique se o disco está conectado e "
                              "funcionando e tente novamente.");
    case kCorrupt:
    case kNotADb:
        return QStringLiteral("o arquivo do banco de dados está danificado ou não é um banco de dados válido. "
                              "Restaure uma cópia de segurança (backup) do banco de dados.");
    case kNoMem:
        return QStringLiteral("falta memória no computador. Feche outros programas e tente novamente.");
    // This is also reached for -1, the value used when the native code is not a number.
    default:
        return QString();
    }
}
} // namespace

AcaoBanco AcaoDoComando(const QString &sql)
{
    // Comments before the statement do not decide what it does.
    static const QRegularExpression primeiraPalavra(
        QStringLiteral(R"(^(?:\s+|--[^\n]*(?:\n|$)|/\*.*?\*/)*([A-Za-z]+))"),
        QRegularExpression::DotMatchesEverythingOption);
    // Leading whitespace, line comments and block comments are skipped. For example, "-- x\nDELETE
    // FROM t" gives DELETE. When no letters follow, the capture is empty and the statement counts
    // as Gravar.
    const QString palavra = primeiraPalavra.match(sql).captured(1).toUpper();
    if (palavra == QLatin1String("SELECT") || palavra == QLatin1String("WITH") || palavra == QLatin1String("PRAGMA")
        || palavra == QLatin1String("EXPLAIN") || palavra == QLatin1String("VALUES"))
        return AcaoBanco::Ler;
    if (palavra == QLatin1String("DELETE"))
        return AcaoBanco::Excluir;
    // INSERT, UPDATE, CREATE and any unrecognized word count as writing. Abrir is never returned
    // here.
    return AcaoBanco::Gravar;
}

QString MensagemErroBanco(const QSqlError &erro, AcaoBanco acao)
{
    // The database's text is preferred and the driver's is the fallback. Both may be empty.
    QString original = erro.databaseText().trimmed();
    if (original.isEmpty())
        original = erro.driverText().trimmed();
    bool numero = false;
    const int codigo = erro.nativeErrorCode().toInt(&numero);
    // The low byte is the primary code: 2067 gives 19 and 5 gives 5. An empty or non-numeric
    // native code gives -1, which no case matches.
    const int primario = numero ? (codigo & 0xff) : -1;

    QString texto;
    // The full code is passed on so that motivoRestricao can tell, for example, a unique key from
    // a foreign key.
    if (primario == kConstraint) {
        const QString registro = acao == AcaoBanco::Excluir ? QStringLiteral("excluído") : QStringLiteral("gravado");
        texto = QStringLiteral("O registro não pôde ser %1 porque %2. Confira os dados e tente novamente.")
                    .arg(registro, motivoRestricao(codigo, acao));
    } else {
        const QString porque = causa(primario);
        // With no known cause, the generic message already ends with the database text, so it
        // returns here rather than appending that text a second time below.
        if (porque.isEmpty()) {
            if (original.isEmpty())
                return QStringLiteral("Erro no banco de dados ao %1.").arg(oQue(acao));
            return QStringLiteral("Erro no banco de dados ao %1: %2").arg(oQue(acao), original);
        }
        texto = QStringLiteral("Não foi possível %1: %2").arg(oQue(acao), porque);
    }
    if (original.isEmpty())
        return texto;
    // Two carriage returns separate the explanation from the database's raw text.
    return QStringLiteral("%1\r\rMensagem do banco de dados: %2").arg(texto, original);
}

void RaiseErroBanco(const QSqlError &erro, AcaoBanco acao) { Raise(MensagemErroBanco(erro, acao)); }
