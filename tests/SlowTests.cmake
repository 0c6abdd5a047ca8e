# Read by ctest after the tests are discovered. Without a record of earlier runs (a fresh clone, as in CI)
# ctest starts tests in the order they were defined, so a minutes-long playthrough defined late would run
# alone at the end. These take longest (seconds in a Release build); started first, the rest fill the
# other cores around them.
set(slow_tests
  "MainLevelPlaythrough.TheCommittedRunTakesEveryCheckpointInRouteOrderAndEndsTheGame" 102
  "MainLevelPlaythrough.TheRunFromTheSplashWithTheKeyboardAloneEndsTheGameTheSameWay" 87
  "InstallTest" 85
  "MainLevelCheats.EachCheckpointTeleportLandsTheFoxOnGroundThere" 79
  "EditorSession.HundredsOfSpawnedObjectsEachGetSelectedAndSaved" 33
  "PlayedMenus.TheControllerAloneRunsThePauseMenuAndItsQuestions" 27
  "MainLevelPlaythrough.TheLevelPlaysTheSameHoweverLongTheMenuBeforeItTook" 19
  "PauseMenu.CancelReturnsToTheMenuAndYesSwitchesAndUnpauses" 17
  "PlayedMenus.UpAndDownWrapAroundTheMainMenuAndEnterPressesTheFocusedButton" 16
  "Cheats.ACheckpointIsConfirmedFirstAndCancelKeepsThePlayerWhereItWas" 15
  "ComingBack.WithTheKeyboardAloneTheVolumeTheWindowModeAndTheGameInProgressComeBack" 15
  "SafeEdits.SaveAsRefusesAnEmptyNameAndAsksBeforeReplacingAnotherLevel" 14
  "HistoryInGame.ARestartFromThePauseMenuAsksAboutTheEditorsUnsavedWork" 13)
# A name no test has any more is passed over by ctest without a word.
while(slow_tests)
  list(POP_FRONT slow_tests name cost)
  set_tests_properties("${name}" PROPERTIES COST ${cost})
endwhile()
