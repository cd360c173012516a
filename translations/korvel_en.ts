<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>ProgramTexts</name>
    <message>
        <source>Файл</source>
        <comment>MenuFile</comment>
        <translation>File</translation>
    </message>
    <message>
        <source>Открыть</source>
        <comment>MenuOpen</comment>
        <translation>Open</translation>
    </message>
    <message>
        <source>Перезапустить</source>
        <comment>MenuRestart</comment>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Перезагружать при изменении</source>
        <comment>MenuReloadOnChange</comment>
        <translation>Reload on change</translation>
    </message>
    <message>
        <source>Меню</source>
        <comment>MenuMenu</comment>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Сохранить запись игры...</source>
        <comment>MenuSaveTranscript</comment>
        <translation>Save transcript...</translation>
    </message>
    <message>
        <source>Выйти</source>
        <comment>MenuExit</comment>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Вид</source>
        <comment>MenuView</comment>
        <translation>View</translation>
    </message>
    <message>
        <source>Во весь экран</source>
        <comment>MenuFullScreen</comment>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>Korvel квест</source>
        <comment>QuestFiles</comment>
        <extracomment>the open dialog's filter name for *.pua</extracomment>
        <translation>Korvel quest</translation>
    </message>
    <message>
        <source>Сохранение</source>
        <comment>SavedGames</comment>
        <extracomment>the dialogs' filter name for *.sav</extracomment>
        <translation>Saved game</translation>
    </message>
    <message>
        <source>Запись игры</source>
        <comment>TranscriptFiles</comment>
        <extracomment>the transcript save dialog's filter name for *.txt</extracomment>
        <translation>Transcript</translation>
    </message>
    <message>
        <source>Требуется реинициализация! Все данные будут потеряны. Продолжить?</source>
        <comment>RestartQuestion</comment>
        <translation>Reinitialisation needed! All data will be lost. Go on?</translation>
    </message>
    <message>
        <source>Не показывать больше окна этой страницы</source>
        <comment>StopPageBoxes</comment>
        <translation>Do not show this page's boxes any more</translation>
    </message>
    <message>
        <source> [песочница]</source>
        <comment>SandboxMark</comment>
        <extracomment>after the window's caption while the sandbox is on; keep the leading space</extracomment>
        <translation> [sandbox]</translation>
    </message>
    <message>
        <source>Скрипт выполнялся слишком долго и был остановлен</source>
        <comment>ScriptTooLong</comment>
        <translation>The script ran too long and was stopped</translation>
    </message>
    <message>
        <source>intro.htm</source>
        <comment>IntroPage</comment>
        <extracomment>the intro page's file in the program's intro folder, written in this language</extracomment>
        <translation>intro.en.htm</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл "%1": %2</source>
        <comment>CannotReadFile</comment>
        <translation>Cannot read the file "%1": %2</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <comment>NotRegularFile</comment>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>больше 256 МБ</source>
        <comment>LargerThanLimit</comment>
        <translation>Larger than 256 MB</translation>
    </message>
    <message>
        <source>Не удалось прочитать %1: %2</source>
        <comment>CannotRead</comment>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>Не удалось открыть %1: %2</source>
        <comment>CannotOpen</comment>
        <translation>Cannot open %1: %2</translation>
    </message>
    <message>
        <source>Не удалось создать папку %1: %2</source>
        <comment>CannotCreateFolder</comment>
        <translation>Cannot create the folder %1: %2</translation>
    </message>
    <message>
        <source>Чтение за концом файла %1</source>
        <comment>ReadBeyondEnd</comment>
        <translation>Read beyond the end of the file %1</translation>
    </message>
    <message>
        <source>Не удалось записать %1: %2</source>
        <comment>CannotWrite</comment>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>Не удалось записать сеанс "%1": %2</source>
        <comment>CannotWriteRecording</comment>
        <translation>Cannot write the recording "%1": %2</translation>
    </message>
    <message>
        <source>Не удалось сохранить запись игры "%1": %2</source>
        <comment>CannotSaveTranscript</comment>
        <translation>Cannot save the transcript "%1": %2</translation>
    </message>
    <message>
        <source>Квест "%1" сохранения "%2" не найден</source>
        <comment>SaveQuestMissing</comment>
        <translation>The quest "%1" of the save "%2" is not there</translation>
    </message>
    <message>
        <source>Вернуть ход</source>
        <comment>MenuRedo</comment>
        <translation>Redo the move</translation>
    </message>
    <message>
        <source>Отменить ход</source>
        <comment>MenuUndo</comment>
        <translation>Undo the move</translation>
    </message>
    <message>
        <source>строка %1 журнала: %2</source>
        <comment>JournalLineFaulty</comment>
        <translation>line %1 of the journal: %2</translation>
    </message>
    <message>
        <source>Игру не удалось восстановить: %1. Её журнал сохранён как "%2". Начать игру заново?</source>
        <comment>ResumeFailed</comment>
        <translation>The game could not be restored: %1. Its journal is kept as "%2". Start the game anew?</translation>
    </message>
    <message>
        <source>Продолжить игру с того места, где вы остановились?</source>
        <comment>ResumeQuestion</comment>
        <translation>Continue the game from where you left off?</translation>
    </message>
    <message>
        <source>Повтор журнала остановлен на действии %1: на странице нет ссылки "%2"</source>
        <comment>ReplayLinkGone</comment>
        <translation>The journal's replay stopped at action %1: the page has no link "%2"</translation>
    </message>
    <message>
        <source>Повтор журнала остановлен на действии %1: страница не та, что была в игре</source>
        <comment>ReplayPageDiffers</comment>
        <translation>The journal's replay stopped at action %1: the page is not the one the game had</translation>
    </message>
    <message>
        <source>Непредвиденная ошибка в функции программы</source>
        <comment>UnexpectedFailure</comment>
        <translation>Unexpected error in a host function</translation>
    </message>
    <message>
        <source>Ограничения системы не действуют (%1): действуют только ограничения песочницы в скриптах</source>
        <comment>SystemLimitsMissing</comment>
        <translation>The system's limits are not in force (%1): only the sandbox's limits within the scripts apply</translation>
    </message>
    <message>
        <source>Скрипт не удалось остановить за %1 с после его срока: korvel-cli прерывает игру</source>
        <comment>ScriptNotStopped</comment>
        <translation>The script could not be stopped within %1 s of its time limit: korvel-cli ends the game</translation>
    </message>
    <message>
        <source>Файл "%1" открыт из папки, из которой вы ещё не играли. Без песочницы его код может читать и менять ваши файлы и запускать программы.

Доверять этому файлу и играть без песочницы? «Нет»: играть в песочнице.</source>
        <comment>TrustQuestion</comment>
        <extracomment>the Yes/No box before a file from the desktop or a drop, from a folder not played from, opens without the sandbox; %1 is the file</extracomment>
        <translation>The file "%1" comes from a folder you have not played from before. Without the sandbox its code could read and change your files and start programs.

Trust this file and play it without the sandbox? No: play it in the sandbox.</translation>
    </message>
</context>
</TS>
