// JavaScript that SDL's browser audio calls but does not pull in by itself:
// the first click or key resumes the audio context (browsers start it
// suspended), and the audio callback goes through dynCall.
mergeInto(LibraryManager.library, {
  quorvane_audio_helfer__deps: ['$autoResumeAudioContext', '$dynCall'],
  quorvane_audio_helfer: function () {},
});
