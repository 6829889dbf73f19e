#pragma once
// The avatar page: the record, the default modes as sentences, the valence
// score, SAM's learnings, the archetypes and the notes of the avatar a panel
// shows, read from the panel's controls.

#include <QString>

class ctAvatar;

namespace AvatarPages {
QString HTMLAvatar(const ctAvatar& panel);
}
