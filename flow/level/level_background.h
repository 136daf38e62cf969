#pragma once
// Makes the runtime objects of a level's background when the level is prepared: its sky box,
// model background, sprite layers, clear colour, video and generated layers. What an earlier
// call made for the level is released first; missing files, templates and sprites leave
// their part out and the rest is still built.
class CLevelMap;

void CreateLevelBackground(CLevelMap* level);
