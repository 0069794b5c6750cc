// Pulled into the program by name (DEFAULT_LIBRARY_FUNCS_TO_INCLUDE): SDL's
// audio looks for these two at run time, so nothing else would keep them.
// autoResumeAudioContext starts the sound at the player's first touch or key,
// as browsers require.
mergeInto(LibraryManager.library, {
  barricade_web_audio__deps: ['$autoResumeAudioContext', '$dynCall'],
  barricade_web_audio: function () {},
});
