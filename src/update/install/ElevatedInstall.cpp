/*
 * Runs the updater's installing part through a launcher that asks for more rights, and turns an
 * outcome other than Done into one exception whose Ukrainian text joins a fixed opening with the
 * reason for that outcome.
 */
#include "update/install/ElevatedInstall.h"

#include "platform/runtime/Exception.h"
#include "platform/system/Processes.h"

namespace {

QString ReasonOf(const CElevatedRun& run, const QString& launcher)
{
    switch (run.Result) {
    case TElevatedResult::Cancelled:
        return "Запит прав адміністратора скасовано.";
    case TElevatedResult::Denied:
        return "Права адміністратора не надано.";
    case TElevatedResult::NoLauncher:
        return "Не вдалося запустити програму " + launcher + ", яка запитує права адміністратора: " + run.ErrorOutput;
    case TElevatedResult::Failed:
        return "Встановлення з правами адміністратора не вдалося:\n" + run.ErrorOutput;
    case TElevatedResult::Done:
        // Done needs no reason: InstallElevated asks for one only after another result, so the
        // empty text stays out of its messages.
        break;
    }
    return {};
}

} // namespace

void InstallElevated(const QString& programFolder, const QString& downloadFolder, const QString& updater,
                     const QString& launcher)
{
    const CElevatedRun run = RunElevated(launcher, updater, {"--install", programFolder, downloadFolder});
    if (run.Result != TElevatedResult::Done)
        throw Exception("Для зміни теки програми потрібні права адміністратора. " + ReasonOf(run, launcher));
}
