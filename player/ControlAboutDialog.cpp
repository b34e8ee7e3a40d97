/*
 * Collects the album's facts, the typed text and the stored access code anew at every run and
 * hands them to a temporary AboutDialog; without a document or a loader no dialog appears.
 */
#include "player/ControlAboutDialog.h"

#include "player/AboutDialog.h"
#include "player/PlayerDocument.h"
#include "player/PlayerLoader.h"
#include "player/PlayerPreferences.h"

#include <utility>

ControlAboutDialog::ControlAboutDialog(PlayerOwner& owner)
    : m_owner(owner)
{
}

void ControlAboutDialog::run()
{
    PlayerDocument* document = m_owner.document();
    PlayerLoader* loader = m_owner.loader();
    if (!document || !loader)
        return;
    ContentInfo info = contentInfoOf(document->url(), loader->resourceMap(), document->timeline());
    AboutDialog(m_owner.typedText(), readPlayerPreferences().accessCode, std::move(info)).run(m_owner.window());
}
