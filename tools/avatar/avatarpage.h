#pragma once
// The avatar page: the record, the default modes as sentences, the valence
// score, SAM's learnings, the archetypes and the notes of the avatar a panel
// shows, read from the panel's controls. The archetype page: one archetype
// of the catalogue with its core desire and methodology, for the
// explanation panel.

#include <QString>

class ctAvatar;

namespace AvatarPages {
QString HTMLAvatar(const ctAvatar& panel);
// The page of a CharacterArchetype id; on a failed query the page as filled
// so far.
QString HTMLArchetype(qint64 id);
// Where the picture of that name is fetched: the maker's host over https,
// the name percent-encoded so that it stays one file name in the picture
// folder.
QString ArchetypePictureUrl(const QString& image);
} // namespace AvatarPages
