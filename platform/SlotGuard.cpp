/*
 * Rethrows a captured exception to choose its message by type. An EAbort shows nothing, the
 * program's Exception shows its Message, a standard exception shows its what() text, and anything
 * else shows a generic error.
 */
#include "platform/SlotGuard.h"

#include "platform/Dialogs.h"
#include "platform/Exceptions.h"

void ShowException(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EAbort &) {
        // silent by design
    } catch (const Exception &e) {
        Dialogs::Error(e.Message());
    } catch (const std::exception &e) {
        Dialogs::Error(QString::fromUtf8(e.what()));
    } catch (...) {
        Dialogs::Error(QStringLiteral("Erro desconhecido."));
    }
}
