/*
 * Turns any captured failure into message text: the application's Exception message, else the
 * std::exception text, else a fixed fallback when the text is empty.
 */
#include "sync/ExecucaoJanela.h"

#include "platform/Exceptions.h"

QString MensagemDaFalha(const std::exception_ptr &erro)
{
    QString texto;
    try {
        std::rethrow_exception(erro);
    } catch (const Exception &e) {
        texto = e.Message();
    } catch (const std::exception &e) {
        texto = QString::fromUtf8(e.what());
    } catch (...) {
    }
    return texto.isEmpty() ? QStringLiteral("Erro desconhecido.") : texto;
}
