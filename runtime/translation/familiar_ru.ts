<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>acstool</name>
    <message>
        <source>The voices cannot be listed</source>
        <translation>Не удалось перечислить голоса</translation>
    </message>
    <message>
        <source>No voice is installed: neither espeak-ng nor flite is there</source>
        <translation>Не найдено ни одного голоса: не установлены ни espeak-ng, ни flite</translation>
    </message>
    <message>
        <source>No voice is named &quot;%1&quot;: &quot;acstool voices&quot; lists the voices, by GUID, language and name</source>
        <translation>Нет голоса &quot;%1&quot;: голоса с их GUID, языком и названием перечисляет &quot;acstool voices&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot name a character: %2</source>
        <translation>&quot;%1&quot; не годится в имена персонажа: %2</translation>
    </message>
    <message>
        <source>Writing into &quot;%1&quot;</source>
        <translation>Запись в &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Wrote the character &quot;%1&quot; into &quot;%2&quot;</source>
        <translation>Персонаж &quot;%1&quot; записан в &quot;%2&quot;</translation>
    </message>
    <message>
        <source>→%1 %2%</source>
        <translation>→%1 %2%</translation>
    </message>
    <message>
        <source>exit→%1</source>
        <translation>выход→%1</translation>
    </message>
    <message>
        <source>sound</source>
        <translation>звук</translation>
    </message>
    <message>
        <source>%1 (frames: %2, %3 ms)</source>
        <translation>%1 (кадров: %2, %3 мс)</translation>
    </message>
    <message>
        <source>, returns through %1</source>
        <translation>, возврат через %1</translation>
    </message>
    <message>
        <source>%1 · %2 ms</source>
        <translation>%1 · %2 мс</translation>
    </message>
    <message>
        <source>%1 has no animation &quot;%2&quot;; it has %3</source>
        <translation>%1: нет анимации &quot;%2&quot;; есть: %3</translation>
    </message>
    <message>
        <source>Writing &quot;%1&quot;: %2</source>
        <translation>Запись &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Writing &quot;%1&quot;: the image cannot be written</source>
        <translation>Запись &quot;%1&quot;: изображение не записывается</translation>
    </message>
    <message>
        <source>%1: the frames of &quot;%2&quot; drawn</source>
        <translation>%1: кадры анимации &quot;%2&quot; нарисованы</translation>
    </message>
    <message>
        <source>one argument too many, &quot;%1&quot;: the text is given as one</source>
        <translation>лишний аргумент &quot;%1&quot;: текст передаётся одним аргументом</translation>
    </message>
    <message>
        <source>say needs --voice, --out and the text</source>
        <translation>say нужны --voice, --out и текст</translation>
    </message>
    <message>
        <source>No voice is named &quot;%1&quot;</source>
        <translation>Нет голоса &quot;%1&quot;</translation>
    </message>
    <message>
        <source>NAME FOLDER</source>
        <translation>ИМЯ ПАПКА</translation>
    </message>
    <message>
        <source>write a small working character into a new folder</source>
        <translation>записать в новую папку небольшого готового персонажа</translation>
    </message>
    <message>
        <source>Writes FOLDER, which must be new or empty, with a character.json and the images it names: a rest pose, a blink and six mouth shapes for speech, and an animation for every state. The folder packs as it is. Put your own pictures in place of the images and edit character.json to make the character yours.</source>
        <translation>Записывает в ПАПКУ, новую или пустую, character.json и изображения, которые он называет: позу покоя, моргание и шесть форм рта для речи, и анимацию для каждого состояния. Папка собирается как есть. Замените изображения своими рисунками и поправьте character.json, чтобы персонаж стал вашим.</translation>
    </message>
    <message>
        <source>FOLDER FILE.acs</source>
        <translation>ПАПКА ФАЙЛ.acs</translation>
    </message>
    <message>
        <source>pack a folder with a character.json into a character file</source>
        <translation>собрать персонажа из папки с character.json</translation>
    </message>
    <message>
        <source>[--force] FILE.acs FOLDER</source>
        <translation>[--force] ФАЙЛ.acs ПАПКА</translation>
    </message>
    <message>
        <source>unpack a character file into a new or empty folder</source>
        <translation>распаковать файл персонажа в новую или пустую папку</translation>
    </message>
    <message>
        <source>FILE.acs</source>
        <translation>ФАЙЛ.acs</translation>
    </message>
    <message>
        <source>show a character&apos;s animations, states and voice</source>
        <translation>показать анимации, состояния и голос персонажа</translation>
    </message>
    <message>
        <source>Prints the name, the size, the voice, the states and the animations of a character, with the frames and the length of each animation.</source>
        <translation>Выводит имя, размер, голос, состояния и анимации персонажа, с числом кадров и длительностью каждой анимации.</translation>
    </message>
    <message>
        <source>check a character file; exit code 0 only when it is sound</source>
        <translation>проверить файл персонажа; код выхода 0, только если он исправен</translation>
    </message>
    <message>
        <source>FILE.acs ANIMATION OUT.png</source>
        <translation>ФАЙЛ.acs АНИМАЦИЯ ВЫХОД.png</translation>
    </message>
    <message>
        <source>draw the frames of an animation on one sheet</source>
        <translation>нарисовать кадры анимации на одном листе</translation>
    </message>
    <message>
        <source>Writes OUT.png, a contact sheet of ANIMATION: every frame in order, with its number, its duration and where it may go next, so that an animation can be looked at without the program.</source>
        <translation>Записывает ВЫХОД.png, лист кадров АНИМАЦИИ: все кадры по порядку, с номером, длительностью и тем, куда кадр может перейти, чтобы посмотреть анимацию без программы.</translation>
    </message>
    <message>
        <source>[VOICE]</source>
        <translation>[ГОЛОС]</translation>
    </message>
    <message>
        <source>list the voices: GUID, language and name, one a line</source>
        <translation>перечислить голоса: GUID, язык и название, по одному в строке</translation>
    </message>
    <message>
        <source>--voice VOICE --out FILE.wav TEXT</source>
        <translation>--voice ГОЛОС --out ФАЙЛ.wav ТЕКСТ</translation>
    </message>
    <message>
        <source>speak a text with a voice into a WAV file</source>
        <translation>произнести текст голосом в файл WAV</translation>
    </message>
    <message>
        <source>Usage: acstool %1 %2
</source>
        <translation>Использование: acstool %1 %2
</translation>
    </message>
    <message>
        <source>no command &quot;%1&quot;</source>
        <translation>нет команды &quot;%1&quot;</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>неизвестная команда &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;acstool help COMMAND&quot; tells more of a command.</source>
        <translation>&quot;acstool help КОМАНДА&quot; расскажет о команде подробнее.</translation>
    </message>
    <message>
        <source>unexpected &quot;%1&quot; where only --force may stand</source>
        <translation>лишний аргумент &quot;%1&quot;: на его месте может стоять только --force</translation>
    </message>
    <message>
        <source>unpack takes one file and one folder</source>
        <translation>unpack нужны ФАЙЛ.acs и ПАПКА</translation>
    </message>
    <message>
        <source>unexpected &quot;%1&quot; where only --strict may stand</source>
        <translation>лишний аргумент &quot;%1&quot;: на его месте может стоять только --strict</translation>
    </message>
    <message>
        <source>%1: refused for its warnings (--strict)</source>
        <translation>%1: отвергнут из-за предупреждений (--strict)</translation>
    </message>
    <message>
        <source>%1: sound</source>
        <translation>%1: исправен</translation>
    </message>
    <message>
        <source>%1: sound, with warnings</source>
        <translation>%1: исправен, но есть предупреждения</translation>
    </message>
    <message>
        <source>%1: the sound &quot;%2&quot; does not decode as a WAV file of 16-bit PCM</source>
        <translation>%1: звук &quot;%2&quot; не декодируется как файл WAV (PCM, 16 бит)</translation>
    </message>
    <message>
        <source>Takes FOLDER/character.json and exactly the files it names and writes FILE.acs, checked as check checks a file: pack writes no file that check would refuse, and prints the same warnings. A file that is already there is replaced only by a whole new one.</source>
        <translation>Берёт ПАПКА/character.json и ровно те файлы, которые он называет, и записывает ФАЙЛ.acs, проверенный так же, как его проверяет check: pack не записывает файла, который check отверг бы, и выводит те же предупреждения. Уже существующий файл заменяется только целым новым.</translation>
    </message>
    <message>
        <source>[--strict] FILE.acs</source>
        <translation>[--strict] ФАЙЛ.acs</translation>
    </message>
    <message>
        <source>the folder cannot be read: %1</source>
        <translation>папка не читается: %1</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>папка</translation>
    </message>
    <message>
        <source>a link</source>
        <translation>ссылка</translation>
    </message>
    <message>
        <source>a file</source>
        <translation>файл</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>особый файл</translation>
    </message>
    <message>
        <source>in the folder %1 there is %3 already where the folder %2 goes</source>
        <translation>в папке %1 на месте папки %2 уже есть %3</translation>
    </message>
    <message>
        <source>in the folder %1 there is %3 already where the file %2 goes</source>
        <translation>в папке %1 на месте файла %2 уже есть %3</translation>
    </message>
    <message>
        <source>in the folder %1 the folder %2: %3</source>
        <translation>в папке %1 папка %2: %3</translation>
    </message>
    <message>
        <source>in the folder %1: %2</source>
        <translation>в папке %1: %2</translation>
    </message>
    <message>
        <source>%1 cannot be moved into the folder %2: %3</source>
        <translation>в папку %2 не переносится %1: %3</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 не читается: %2</translation>
    </message>
    <message>
        <source>it is a link, not a folder</source>
        <translation>это ссылка, а не папка</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>это не папка</translation>
    </message>
    <message>
        <source>it cannot be opened: %1</source>
        <translation>не открывается: %1</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made: %2</source>
        <translation>папка %1 не создаётся: %2</translation>
    </message>
    <message>
        <source>the folder %1: %2</source>
        <translation>папка %1: %2</translation>
    </message>
    <message>
        <source>the file %1 is there already</source>
        <translation>файл %1 уже есть</translation>
    </message>
    <message>
        <source>the file %1 cannot be made: %2</source>
        <translation>файл %1 не создаётся: %2</translation>
    </message>
    <message>
        <source>the file %1 cannot be written: %2</source>
        <translation>файл %1 не записывается: %2</translation>
    </message>
    <message>
        <source>something is there already</source>
        <translation>там уже что-то есть</translation>
    </message>
    <message>
        <source>Name: %1</source>
        <translation>Имя: %1</translation>
    </message>
    <message>
        <source>Description: %1</source>
        <translation>Описание: %1</translation>
    </message>
    <message>
        <source>Size: %1×%2</source>
        <translation>Размер: %1×%2</translation>
    </message>
    <message>
        <source>Voice: %1</source>
        <translation>Голос: %1</translation>
    </message>
    <message>
        <source>Mouth shapes: none</source>
        <translation>Формы рта: нет</translation>
    </message>
    <message>
        <source>Mouth shapes: yes</source>
        <translation>Формы рта: есть</translation>
    </message>
    <message>
        <source>States:</source>
        <translation>Состояния:</translation>
    </message>
    <message>
        <source>Animations: %1</source>
        <translation>Анимации: %1</translation>
    </message>
    <message>
        <source>  %1: frames: %2, %3 ms%4</source>
        <translation>  %1: кадров %2, %3 мс%4</translation>
    </message>
    <message>
        <source>the manifest names the file %1, but %2</source>
        <translation>манифест называет файл %1, но %2</translation>
    </message>
    <message>
        <source>the files that the manifest names are larger than %1 MiB together (the limit of a character file)</source>
        <translation>файлы, которые называет манифест, вместе больше %1 МиБ (предел файла персонажа)</translation>
    </message>
    <message>
        <source>The folder %1</source>
        <translation>Папка %1</translation>
    </message>
    <message>
        <source>%1: packed, animations: %2, %3 bytes</source>
        <translation>%1: собран, анимаций %2, %3 байт</translation>
    </message>
    <message>
        <source>The text holds nothing to speak</source>
        <translation>В тексте нечего произнести</translation>
    </message>
    <message>
        <source>Writing into %1: %2</source>
        <translation>Запись в %1: %2</translation>
    </message>
    <message>
        <source>The file %1 cannot be written</source>
        <translation>Не удалось записать файл %1</translation>
    </message>
    <message>
        <source>The text is too long: its first %1 s are written</source>
        <translation>Текст слишком длинный: записаны первые %1 с</translation>
    </message>
    <message>
        <source>%1: %2 s, %3 Hz, words: %4</source>
        <translation>%1: %2 с, %3 Гц, слов %4</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>nothing is written in the place of the root &quot;/&quot;</source>
        <translation>на место корня &quot;/&quot; ничего не записывается</translation>
    </message>
    <message>
        <source>the folder %1 does not exist</source>
        <translation>папка %1 не существует</translation>
    </message>
    <message>
        <source>the folder %1 cannot be opened: %2</source>
        <translation>папка %1 не открывается: %2</translation>
    </message>
    <message>
        <source>no temporary folder can be made in the folder %1: %2</source>
        <translation>в папке %1 не создаётся временная папка: %2</translation>
    </message>
    <message>
        <source>no temporary folder can be made in the folder %1</source>
        <translation>в папке %1 не создаётся временная папка</translation>
    </message>
    <message>
        <source>%1 is a link: acstool does not write through links, name the folder itself</source>
        <translation>%1 — ссылка: по ссылкам acstool не пишет, укажите саму папку</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 — не папка</translation>
    </message>
    <message>
        <source>The folder %1 is not empty: acstool writes only into a new or empty folder</source>
        <translation>Папка %1 не пуста: acstool пишет только в новую или пустую папку</translation>
    </message>
    <message>
        <source>the temporary folder cannot be made: %1</source>
        <translation>временная папка не создаётся: %1</translation>
    </message>
    <message>
        <source>%1 is a folder; no file is written in its place</source>
        <translation>%1 — папка; на её месте файл не записывается</translation>
    </message>
    <message>
        <source>%1 is a link: acstool does not write through links; no file is written in its place</source>
        <translation>%1 — ссылка: по ссылкам acstool не пишет; на её месте файл не записывается</translation>
    </message>
    <message>
        <source>%1 is not a regular file; no file is written in its place</source>
        <translation>%1 — не обычный файл; на его месте файл не записывается</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 — это не обычный файл</translation>
    </message>
    <message>
        <source>the file %1 is larger than %2 bytes (the limit)</source>
        <translation>файл %1 больше %2 байт (предел)</translation>
    </message>
    <message>
        <source>there is no file %1</source>
        <translation>нет файла %1</translation>
    </message>
    <message>
        <source>the file %1 cannot be opened for reading: %2</source>
        <translation>файл %1 не открывается для чтения: %2</translation>
    </message>
    <message>
        <source>the file %1 cannot be read: %2</source>
        <translation>файл %1 не читается: %2</translation>
    </message>
    <message>
        <source>The character file %1</source>
        <translation>Файл персонажа %1</translation>
    </message>
    <message>
        <source>Unpacking into %1: %2</source>
        <translation>Распаковка в %1: %2</translation>
    </message>
    <message>
        <source>%1: unpacked into %2, entries: %3</source>
        <translation>%1: распакован в %2, записей %3</translation>
    </message>
    <message>
        <source>2× images: none</source>
        <translation>Изображения 2×: нет</translation>
    </message>
    <message>
        <source>2× images: in %1/</source>
        <translation>Изображения 2×: в %1/</translation>
    </message>
    <message>
        <source>%1: the 2× image &quot;%2&quot; does not show &quot;%3&quot;: they differ by %4% on average (at most %5%)</source>
        <translation>%1: изображение 2× &quot;%2&quot; показывает не то, что &quot;%3&quot;: они различаются в среднем на %4% (можно не больше %5%)</translation>
    </message>
    <message>
        <source>%1 (with --force, unpack writes over what it holds)</source>
        <translation>%1 (с --force распаковка идёт поверх того, что в ней есть)</translation>
    </message>
    <message>
        <source>%1 is a voice of speech-dispatcher, which speaks it itself and gives no sound back: it cannot be written to a file</source>
        <translation>%1 — голос speech-dispatcher, который сам его произносит и звука не возвращает: в файл его не записать</translation>
    </message>
    <message>
        <source>Writes every entry of FILE.acs into FOLDER. With --force (-f) it writes over what FOLDER holds, replacing files but never writing through a link. Only the archive is checked, so that a character whose manifest is broken can be taken apart and mended.</source>
        <translation>Записывает каждую запись ФАЙЛА.acs в ПАПКУ. С --force (-f) пишет поверх того, что в ПАПКЕ есть: заменяет файлы, но никогда не пишет через ссылку. Проверяется только архив, так что персонажа со сломанным манифестом можно разобрать и починить.</translation>
    </message>
    <message>
        <source>Reads FILE.acs as familiar reads it, then decodes every image and every sound it names. Prints each problem and exits with 1 if there is any. Keys that familiar does not know are warnings, each with the known key nearest in spelling; with --strict (-s) a warning fails the check too.</source>
        <translation>Читает ФАЙЛ.acs так, как его читает familiar, затем декодирует каждое изображение и каждый звук, которые он называет. Выводит каждую неполадку и, если они есть, завершается с кодом 1. Ключи, которых familiar не знает, — предупреждения, каждое с ближайшим по написанию известным ключом; с --strict (-s) проверку проваливает и предупреждение.</translation>
    </message>
    <message>
        <source>Lists the installed voices, or with VOICE those it names. VOICE is a GUID in braces, a name as this list prints it, a language (ru, en-us) or a short name: a part of the name between its dashes, without the engine in brackets (kal, slt, Russian). A language names every voice of it, the best first; a short name names every voice that has it.</source>
        <translation>Перечисляет установленные голоса, а с ГОЛОСОМ — те, что он называет. ГОЛОС — это GUID в фигурных скобках, название, как его выводит этот список, язык (ru, en-us) или краткое имя: часть названия между его тире, без движка в скобках (kal, slt, Russian). Язык называет все свои голоса, лучший первым; краткое имя — все голоса, у которых оно есть.</translation>
    </message>
    <message>
        <source>Speaks TEXT with VOICE into FILE.wav (16-bit PCM). VOICE is a GUID in braces, a name as &quot;acstool voices&quot; prints it, a language (ru, en-us) or a voice&apos;s short name (kal, Russian); --mode is another name for --voice. -v and -o are short for --voice and --out, and a value may follow its option after &apos;=&apos; (--voice=ru).</source>
        <translation>Произносит ТЕКСТ ГОЛОСОМ в ФАЙЛ.wav (PCM, 16 бит). ГОЛОС — это GUID в фигурных скобках, название, как его выводит &quot;acstool voices&quot;, язык (ru, en-us) или краткое имя голоса (kal, Russian); --mode — другое имя для --voice. -v и -o — краткие формы --voice и --out, а значение может идти за своим параметром после &apos;=&apos; (--voice=ru).</translation>
    </message>
    <message>
        <source>Usage: acstool COMMAND ARGUMENTS...
       acstool help [COMMAND]
       acstool --version

Commands:
</source>
        <translation>Использование: acstool КОМАНДА АРГУМЕНТЫ...
               acstool help [КОМАНДА]
               acstool --version

Команды:
</translation>
    </message>
</context>
<context>
    <name>agent</name>
    <message>
        <source>No character is loaded. Open a character file with the button &quot;%1&quot;.</source>
        <translation>Персонаж не загружен. Откройте файл персонажа кнопкой «%1».</translation>
    </message>
</context>
<context>
    <name>bus</name>
    <message>
        <source>%1 has no property &quot;%2&quot;; its properties are %3</source>
        <translation>У %1 нет свойства «%2»; его свойства: %3</translation>
    </message>
    <message>
        <source>The character has no interface &quot;%1&quot;; its interface is %2</source>
        <translation>У персонажа нет интерфейса «%1»; его интерфейс — %2</translation>
    </message>
    <message>
        <source>%1 has no method &quot;%2&quot;; its methods are %3</source>
        <translation>У %1 нет метода «%2»; его методы: %3</translation>
    </message>
    <message>
        <source>%1 is called as %2, not with the arguments (%3)</source>
        <translation>%1 вызывается как %2, а не с аргументами (%3)</translation>
    </message>
    <message>
        <source>The property %1 can be read, not set</source>
        <translation>Свойство %1 можно читать, но не задавать</translation>
    </message>
    <message>
        <source>%1 is called as Get(interface: s, property: s), GetAll(interface: s) or Set(interface: s, property: s, value: v), not as %2(%3)</source>
        <translation>%1 вызывается как Get(interface: s, property: s), GetAll(interface: s) или Set(interface: s, property: s, value: v), а не как %2(%3)</translation>
    </message>
    <message>
        <source>The text has %1 characters; the character speaks at most %2 at a time</source>
        <translation>В тексте %1 знаков, а персонаж произносит не больше %2 за раз</translation>
    </message>
    <message>
        <source>MoveTo takes x and y from %1 to %2, not %3, %4</source>
        <translation>MoveTo принимает x и y от %1 до %2, а не %3, %4</translation>
    </message>
    <message>
        <source>No request %1 from the bus is waiting or running</source>
        <translation>Запрос %1 от шины не ждёт очереди и не выполняется</translation>
    </message>
    <message>
        <source>%1 requests from the bus are waiting or running already; wait for RequestEnded, or call StopAll</source>
        <translation>От шины уже ждут очереди или выполняются %1 запросов; дождитесь RequestEnded или вызовите StopAll</translation>
    </message>
    <message>
        <source>The property&apos;s name has %1 characters; a name on the bus has at most %2</source>
        <translation>В имени свойства %1 знаков, а имя на шине бывает не длиннее %2</translation>
    </message>
    <message>
        <source>The interface&apos;s name has %1 characters; a name on the bus has at most %2</source>
        <translation>В имени интерфейса %1 знаков, а имя на шине бывает не длиннее %2</translation>
    </message>
    <message>
        <source>The voice has %1 characters; the GUID of one of Voices has %2</source>
        <translation>В голосе %1 знаков, а в GUID любого из Voices их %2</translation>
    </message>
    <message>
        <source>The animation&apos;s name has %1 characters; an animation&apos;s name has at most %2</source>
        <translation>В имени анимации %1 знаков, а имя анимации бывает не длиннее %2</translation>
    </message>
    <message>
        <source>The property %1 holds a value of type %2, not %3</source>
        <translation>Свойство %1 хранит значение типа %2, а не %3</translation>
    </message>
    <message>
        <source>The character is the object %1, with none below it</source>
        <translation>Персонаж — объект %1, и объектов под ним нет</translation>
    </message>
    <message>
        <source>%1 is called as Introspect(), not as %2(%3)</source>
        <translation>%1 вызывается как Introspect(), а не как %2(%3)</translation>
    </message>
    <message>
        <source>No character is loaded. Open a character file with the button &quot;%1&quot;.</source>
        <translation>Персонаж не загружен. Откройте файл персонажа кнопкой «%1».</translation>
    </message>
    <message>
        <source>The command&apos;s name has %1 characters; a command&apos;s name has at most %2</source>
        <translation>В имени команды %1 знаков, а имя команды бывает не длиннее %2</translation>
    </message>
    <message>
        <source>The command&apos;s caption has %1 characters; a command&apos;s caption has at most %2</source>
        <translation>В подписи команды %1 знаков, а подпись команды бывает не длиннее %2</translation>
    </message>
</context>
<context>
    <name>charfile</name>
    <message>
        <source>time does not advance: frames %1 last 0 ms each and follow each other in a circle</source>
        <translation>время не идёт: кадры %1 длятся по 0 мс и следуют друг за другом по кругу</translation>
    </message>
    <message>
        <source>the animations return through each other in a circle: %1</source>
        <translation>анимации возвращаются друг через друга по кругу: %1</translation>
    </message>
    <message>
        <source>unknown key, ignored</source>
        <translation>неизвестный ключ, пропущен</translation>
    </message>
    <message>
        <source>unknown key, ignored (did you mean %1?)</source>
        <translation>неизвестный ключ, пропущен (может быть, имелся в виду %1?)</translation>
    </message>
    <message>
        <source>%1: %2 more unknown keys, ignored</source>
        <translation>%1: ещё неизвестных ключей: %2, пропущены</translation>
    </message>
    <message>
        <source>an object is not closed</source>
        <translation>объект не закрыт</translation>
    </message>
    <message>
        <source>a colon is missing after a key</source>
        <translation>после имени ключа нет двоеточия</translation>
    </message>
    <message>
        <source>a list is not closed</source>
        <translation>список не закрыт</translation>
    </message>
    <message>
        <source>a comma is missing between values</source>
        <translation>между значениями нет запятой</translation>
    </message>
    <message>
        <source>a value is not one JSON has</source>
        <translation>недопустимое значение</translation>
    </message>
    <message>
        <source>a number is not written as JSON writes one</source>
        <translation>недопустимое число</translation>
    </message>
    <message>
        <source>a string holds a character JSON does not allow</source>
        <translation>недопустимый символ в строке</translation>
    </message>
    <message>
        <source>a string is not closed</source>
        <translation>строка не закрыта</translation>
    </message>
    <message>
        <source>there is more text after its end</source>
        <translation>лишний текст после конца</translation>
    </message>
    <message>
        <source>the chances add up to %1%, more than 100%</source>
        <translation>вероятности переходов в сумме %1%, больше 100%</translation>
    </message>
    <message>
        <source>the animations hold more than %1 frames in all (the limit)</source>
        <translation>в анимациях больше %1 кадров (предел)</translation>
    </message>
    <message>
        <source>an animation cannot return through itself</source>
        <translation>анимация не может возвращаться через саму себя</translation>
    </message>
    <message>
        <source>names no animation of the character: %1</source>
        <translation>называет отсутствующую анимацию %1</translation>
    </message>
    <message>
        <source>the manifest is larger than %1 MiB (the limit)</source>
        <translation>манифест больше %1 МиБ (предел)</translation>
    </message>
    <message>
        <source>the manifest nests deeper than %1 levels (the limit)</source>
        <translation>манифест вложен глубже %1 уровней (предел)</translation>
    </message>
    <message>
        <source>the manifest holds more than %1 lists and objects (the limit)</source>
        <translation>в манифесте больше %1 списков и объектов (предел)</translation>
    </message>
    <message>
        <source>the manifest is empty</source>
        <translation>манифест пуст</translation>
    </message>
    <message>
        <source>the manifest must be a JSON object</source>
        <translation>манифест должен быть объектом JSON</translation>
    </message>
    <message>
        <source>the manifest is not JSON: %1</source>
        <translation>манифест не читается как JSON: %1</translation>
    </message>
    <message>
        <source>format %1 is newer than this program reads (it reads format %2)</source>
        <translation>формат %1 новее, чем понимает эта программа (она читает формат %2)</translation>
    </message>
    <message>
        <source>must be a language tag such as &quot;en&quot; or &quot;ru-RU&quot;, not %1</source>
        <translation>должен быть языковым тегом вроде &quot;en&quot; или &quot;ru-RU&quot;, а не %1</translation>
    </message>
    <message>
        <source>another animation has the name %1 already</source>
        <translation>имя %1 уже есть у другой анимации</translation>
    </message>
    <message>
        <source>the required key %1 is missing</source>
        <translation>нет обязательного ключа %1</translation>
    </message>
    <message>
        <source>the required key %1 is missing (is %2 it, misspelt?)</source>
        <translation>нет обязательного ключа %1 (может быть, это %2 с опечаткой?)</translation>
    </message>
    <message>
        <source>must be a whole number from %1 to %2</source>
        <translation>должно быть целым числом от %1 до %2</translation>
    </message>
    <message>
        <source>must be from %1 to %2, not %3</source>
        <translation>должно быть от %1 до %2, а не %3</translation>
    </message>
    <message>
        <source>must be a string</source>
        <translation>должно быть строкой</translation>
    </message>
    <message>
        <source>must be %1 to %2 characters long, not %3</source>
        <translation>должно быть длиной от %1 до %2 символов, а не %3</translation>
    </message>
    <message>
        <source>must not hold control characters</source>
        <translation>не должно содержать управляющих символов</translation>
    </message>
    <message>
        <source>must be a list</source>
        <translation>должно быть списком</translation>
    </message>
    <message>
        <source>must hold %1 to %2 elements, not %3</source>
        <translation>должно содержать от %1 до %2 элементов, а не %3</translation>
    </message>
    <message>
        <source>%1 cannot name a file: %2</source>
        <translation>%1 не годится в имена файла: %2</translation>
    </message>
    <message>
        <source>must be an object</source>
        <translation>должно быть объектом</translation>
    </message>
    <message>
        <source>it is cut short</source>
        <translation>оно обрезано</translation>
    </message>
    <message>
        <source>it is larger than %1×%1 pixels</source>
        <translation>оно больше %1×%1 точек</translation>
    </message>
    <message>
        <source>there is not enough memory to decode it</source>
        <translation>не хватило памяти, чтобы его декодировать</translation>
    </message>
    <message>
        <source>a checksum does not match</source>
        <translation>контрольная сумма не сходится</translation>
    </message>
    <message>
        <source>it is not a PNG image</source>
        <translation>это не изображение PNG</translation>
    </message>
    <message>
        <source>its compressed pixels are damaged</source>
        <translation>его сжатые точки повреждены</translation>
    </message>
    <message>
        <source>its header is not valid</source>
        <translation>его заголовок недопустим</translation>
    </message>
    <message>
        <source>its data is damaged</source>
        <translation>его данные повреждены</translation>
    </message>
    <message>
        <source>names a missing image %1</source>
        <translation>называет отсутствующее изображение %1</translation>
    </message>
    <message>
        <source>names %1, which is not a PNG image</source>
        <translation>называет %1, а это не изображение PNG</translation>
    </message>
    <message>
        <source>the image %1 is too large: %2×%3 pixels (the limit is %4×%4)</source>
        <translation>изображение %1 слишком велико: %2×%3 точек (предел %4×%4)</translation>
    </message>
    <message>
        <source>names a missing sound %1</source>
        <translation>называет отсутствующий звук %1</translation>
    </message>
    <message>
        <source>the sound %1 is not a WAV file of 16-bit PCM, mono or stereo</source>
        <translation>звук %1 не в формате WAV (PCM, 16 бит, моно или стерео)</translation>
    </message>
    <message>
        <source>the archive cannot be built: it is closed already</source>
        <translation>не удалось собрать архив: он уже закрыт</translation>
    </message>
    <message>
        <source>changed while the archive was built</source>
        <translation>изменился, пока собирался архив</translation>
    </message>
    <message>
        <source>there is not enough memory</source>
        <translation>не хватило памяти</translation>
    </message>
    <message>
        <source>a file is there already</source>
        <translation>там уже есть файл</translation>
    </message>
    <message>
        <source>the file cannot be made</source>
        <translation>файл не создаётся</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>файл не записывается</translation>
    </message>
    <message>
        <source>the file cannot be put in its place</source>
        <translation>файл не ставится на своё место</translation>
    </message>
    <message>
        <source>a file cannot be read</source>
        <translation>файл не читается</translation>
    </message>
    <message>
        <source>zip error %1</source>
        <translation>ошибка zip %1</translation>
    </message>
    <message>
        <source>the archive cannot be built: %1 (%2)</source>
        <translation>не удалось собрать архив: %1 (%2)</translation>
    </message>
    <message>
        <source>the file %1 %2</source>
        <translation>файл %1 %2</translation>
    </message>
    <message>
        <source>cannot be opened: %1</source>
        <translation>не открывается: %1</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>не читается: %1</translation>
    </message>
    <message>
        <source>the archive %1 cannot be made (%2)</source>
        <translation>архив %1 не создаётся (%2)</translation>
    </message>
    <message>
        <source>no memory for an entry</source>
        <translation>не хватило памяти на запись</translation>
    </message>
    <message>
        <source>the entry %1 cannot be added</source>
        <translation>запись %1 не добавляется</translation>
    </message>
    <message>
        <source>the archive cannot be built: %1</source>
        <translation>не удалось собрать архив: %1</translation>
    </message>
    <message>
        <source>it cannot be written</source>
        <translation>архив не записывается</translation>
    </message>
    <message>
        <source>it cannot be read back</source>
        <translation>архив не читается</translation>
    </message>
    <message>
        <source>The character file %1: the file is larger than %2 MiB (the limit)</source>
        <translation>Файл персонажа %1: файл больше %2 МиБ (предел)</translation>
    </message>
    <message>
        <source>The character file %1 is not found</source>
        <translation>Файл персонажа %1 не найден</translation>
    </message>
    <message>
        <source>The character file %1: it is not a regular file</source>
        <translation>Файл персонажа %1: это не обычный файл</translation>
    </message>
    <message>
        <source>The character file %1 cannot be opened for reading</source>
        <translation>Файл персонажа %1 не открывается для чтения</translation>
    </message>
    <message>
        <source>the archive holds no manifest %1</source>
        <translation>в архиве нет манифеста %1</translation>
    </message>
    <message>
        <source>The character file %1: %2</source>
        <translation>Файл персонажа %1: %2</translation>
    </message>
    <message>
        <source>The character file %1: there is not enough memory to read it</source>
        <translation>Файл персонажа %1: не хватило памяти, чтобы прочитать его</translation>
    </message>
    <message>
        <source>The character file %1 was changed or cut short after it was opened: nothing more is read from it</source>
        <translation>Файл персонажа %1 изменён или обрезан после того, как был открыт: из него больше не читается</translation>
    </message>
    <message>
        <source>The character file %1: there is no image %2</source>
        <translation>Файл персонажа %1: нет изображения %2</translation>
    </message>
    <message>
        <source>the image %1 is damaged and does not decode (%2)</source>
        <translation>изображение %1 повреждено и не декодируется (%2)</translation>
    </message>
    <message>
        <source>the name is empty</source>
        <translation>пустое имя</translation>
    </message>
    <message>
        <source>the name holds a null character</source>
        <translation>в имени есть нулевой символ</translation>
    </message>
    <message>
        <source>the name holds a control character</source>
        <translation>в имени есть управляющий символ</translation>
    </message>
    <message>
        <source>the name is not in UTF-8</source>
        <translation>имя не в кодировке UTF-8</translation>
    </message>
    <message>
        <source>the name holds a backslash</source>
        <translation>в имени есть обратная косая черта</translation>
    </message>
    <message>
        <source>the name is absolute</source>
        <translation>имя абсолютное</translation>
    </message>
    <message>
        <source>the name holds two slashes in a row</source>
        <translation>в имени две косые черты подряд</translation>
    </message>
    <message>
        <source>the name holds a step up &quot;..&quot;</source>
        <translation>в имени есть переход вверх «..»</translation>
    </message>
    <message>
        <source>the name holds a part &quot;.&quot;</source>
        <translation>в имени есть часть «.»</translation>
    </message>
    <message>
        <source>the entry %1 lies in the folder %2, where a file is</source>
        <translation>запись %1 лежит в папке %2, а на её месте файл</translation>
    </message>
    <message>
        <source>the entries %1 and %2 fall on the same path %3</source>
        <translation>записи %1 и %2 ложатся на один путь %3</translation>
    </message>
    <message>
        <source>the archive is cut short or damaged: its directory is not found</source>
        <translation>архив обрезан или повреждён: не найден его каталог</translation>
    </message>
    <message>
        <source>it is not a zip archive</source>
        <translation>это не архив zip</translation>
    </message>
    <message>
        <source>the archive is damaged or cut short: its directory does not match what it holds</source>
        <translation>архив повреждён или обрезан: его каталог противоречит содержимому</translation>
    </message>
    <message>
        <source>the entry %1 does not read: its checksum does not match</source>
        <translation>запись %1 не читается: контрольная сумма не сходится</translation>
    </message>
    <message>
        <source>the entry %1 does not read: its compressed data is damaged</source>
        <translation>запись %1 не читается: сжатые данные повреждены</translation>
    </message>
    <message>
        <source>the entry %1 does not read: its data is cut short or does not match the directory</source>
        <translation>запись %1 не читается: данные обрезаны или не сходятся с каталогом</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>файл пуст</translation>
    </message>
    <message>
        <source>the archive holds too many entries: %1 (the limit is %2)</source>
        <translation>в архиве слишком много записей: %1 (предел %2)</translation>
    </message>
    <message>
        <source>the entry name %1 is not allowed: %2</source>
        <translation>недопустимое имя записи %1: %2</translation>
    </message>
    <message>
        <source>the entry %1 is encrypted</source>
        <translation>запись %1 зашифрована</translation>
    </message>
    <message>
        <source>the entry %1 is compressed in an unknown way (only store and deflate are allowed)</source>
        <translation>запись %1 сжата неизвестным способом (допустимы только store и deflate)</translation>
    </message>
    <message>
        <source>the sizes of the entry %1 do not match</source>
        <translation>размеры записи %1 не сходятся</translation>
    </message>
    <message>
        <source>the entry %1 is too large uncompressed: more than %2 MiB (the limit)</source>
        <translation>запись %1 слишком велика без сжатия: больше %2 МиБ (предел)</translation>
    </message>
    <message>
        <source>the entry %1 is compressed suspiciously well: %2 to 1 (the limit is %3 to 1)</source>
        <translation>запись %1 сжата подозрительно сильно: %2 к 1 (предел %3 к 1)</translation>
    </message>
    <message>
        <source>the archive&apos;s entries are larger than %1 MiB uncompressed (the limit)</source>
        <translation>записи архива без сжатия больше %1 МиБ (предел)</translation>
    </message>
    <message>
        <source>the archive holds two entries named %1</source>
        <translation>в архиве две записи с именем %1</translation>
    </message>
    <message>
        <source>the entry %1 is too large: %2 bytes (the limit is %3)</source>
        <translation>запись %1 слишком велика: %2 байт (предел %3)</translation>
    </message>
    <message>
        <source>the entry %1 unpacked larger than the directory says</source>
        <translation>запись %1 при распаковке оказалась больше, чем сказано в каталоге</translation>
    </message>
    <message>
        <source>The character file %1: it has no images at %2×</source>
        <translation>Файл персонажа %1: в нём нет изображений в масштабе %2×</translation>
    </message>
    <message>
        <source>names %1, whose 2× image %2 is missing</source>
        <translation>называет %1, а его изображения 2× %2 нет</translation>
    </message>
    <message>
        <source>names %1, whose 2× image %2 is not a PNG image</source>
        <translation>называет %1, а его изображение 2× %2 не PNG</translation>
    </message>
    <message>
        <source>names %1 of %2×%3 pixels, whose 2× image %4 must be %5×%6, not %7×%8</source>
        <translation>называет %1 размером %2×%3 точек, и его изображение 2× %4 должно быть %5×%6, а не %7×%8</translation>
    </message>
    <message>
        <source>the entry %1 has a second name in an extra field</source>
        <translation>у записи %1 есть второе имя в дополнительном поле</translation>
    </message>
    <message>
        <source>the entry %1 is marked as UTF-8, but its name or comment is not</source>
        <translation>запись %1 помечена как UTF-8, но её имя или комментарий не в UTF-8</translation>
    </message>
    <message>
        <source>the key is given more than once</source>
        <translation>ключ указан больше одного раза</translation>
    </message>
    <message>
        <source>a part of the name is longer than %1 bytes</source>
        <translation>часть имени длиннее %1 байт</translation>
    </message>
</context>
<context>
    <name>engine</name>
    <message>
        <source>%1: the argument %2 must be a whole number</source>
        <translation>%1: аргумент %2 должен быть целым числом</translation>
    </message>
    <message>
        <source>The character &quot;%1&quot; is unloaded already: load it again</source>
        <translation>Персонаж «%1» уже выгружен: загрузите его снова</translation>
    </message>
    <message>
        <source>The character &quot;%1&quot; has no animation &quot;%2&quot;</source>
        <translation>У персонажа «%1» нет анимации «%2»</translation>
    </message>
    <message>
        <source>Stop: a reference to a request of the character is expected</source>
        <translation>Stop: ожидается ссылка на запрос персонажа</translation>
    </message>
    <message>
        <source>Stop: the object given is not a request of a character</source>
        <translation>Stop: переданный объект не является запросом персонажа</translation>
    </message>
    <message>
        <source>Speak: the text must be a string</source>
        <translation>Speak: текст должен быть строкой</translation>
    </message>
    <message>
        <source>The text is too long to speak: %1 characters, and the character speaks at most %2 at a time</source>
        <translation>Текст слишком длинный, чтобы его произнести: %1 знаков, а персонаж говорит не больше %2 за раз</translation>
    </message>
    <message>
        <source>The character &quot;%1&quot; has not finished speaking: its speech queue holds %2 characters, and with this text it would hold more than %3. Wait for the speech to end or stop it</source>
        <translation>Персонаж «%1» ещё не договорил: в очереди его речи %2 знаков, а с этим текстом их было бы больше %3. Дождитесь конца речи или прервите её</translation>
    </message>
    <message>
        <source>The speech mode &quot;%1&quot; is not a GUID in braces</source>
        <translation>Режим речи «%1» не является GUID в фигурных скобках</translation>
    </message>
    <message>
        <source>The speech mode &quot;%1&quot; is not installed</source>
        <translation>Режим речи «%1» не установлен</translation>
    </message>
    <message>
        <source>(no folders)</source>
        <translation>(нет папок)</translation>
    </message>
    <message>
        <source>%1 — that is %2</source>
        <translation>%1 — это %2</translation>
    </message>
    <message>
        <source>%1 — that is %2, found first; the other files of this name were not tried: %3</source>
        <translation>%1 — это %2, найденный первым; другие файлы с этим именем не пробовались: %3</translation>
    </message>
    <message>
        <source>No character ID is given</source>
        <translation>Не задан идентификатор персонажа</translation>
    </message>
    <message>
        <source>A character is loaded under the ID &quot;%1&quot; already; unload it first</source>
        <translation>Под идентификатором «%1» уже загружен персонаж; сначала выгрузите его</translation>
    </message>
    <message>
        <source>Load: the name of the character file must be a string</source>
        <translation>Load: имя файла персонажа должно быть строкой</translation>
    </message>
    <message>
        <source>No character file is given</source>
        <translation>Не задан файл персонажа</translation>
    </message>
    <message>
        <source>The character file &quot;%1&quot; is not found in the character folders: %2</source>
        <translation>Файл персонажа «%1» не найден в папках персонажей: %2</translation>
    </message>
    <message>
        <source>No character is loaded under the ID &quot;%1&quot;</source>
        <translation>Персонаж с идентификатором «%1» не загружен</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Выполнен</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Не выполнен</translation>
    </message>
    <message>
        <source>Waiting in the queue</source>
        <translation>Ожидает очереди</translation>
    </message>
    <message>
        <source>Interrupted</source>
        <translation>Прерван</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>Выполняется</translation>
    </message>
    <message>
        <source>A command of the character&apos;s menu needs a name and a caption</source>
        <translation>Команде меню персонажа нужны имя и подпись</translation>
    </message>
    <message>
        <source>The name and the caption of a command of the character&apos;s menu are at most %1 characters each</source>
        <translation>Имя и подпись команды меню персонажа не длиннее %1 знаков каждое</translation>
    </message>
    <message>
        <source>The character&apos;s menu holds %1 commands already, the most it holds: remove one first</source>
        <translation>В меню персонажа уже столько команд, сколько оно вмещает (%1): сначала удалите одну</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Скрыть</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Показать</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Без звука</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Another character file is being read, for the ID &quot;%1&quot;; load this one when it is done</source>
        <translation>Читается другой файл персонажа, для идентификатора «%1»; загрузите этот, когда он будет прочитан</translation>
    </message>
    <message>
        <source>The character under the ID &quot;%1&quot; was unloaded while its file was being read</source>
        <translation>Персонаж с идентификатором «%1» был выгружен, пока читался его файл</translation>
    </message>
    <message>
        <source>The character file of the ID &quot;%1&quot; is still being read</source>
        <translation>Файл персонажа с идентификатором «%1» ещё читается</translation>
    </message>
</context>
<context>
    <name>familiar</name>
    <message>
        <source>familiar: there is no X server (DISPLAY is not set).</source>
        <translation>familiar: нет X-сервера (переменная DISPLAY не задана).</translation>
    </message>
    <message>
        <source>familiar: the X server &quot;%1&quot; does not answer.</source>
        <translation>familiar: X-сервер «%1» не отвечает.</translation>
    </message>
    <message>
        <source>The character needs X11: it places its own windows and keeps them above the others, which Wayland does not let ordinary programs do. Start familiar in an X11 session or with XWayland (on Wayland without it: QT_QPA_PLATFORM=wayland, but there the character does not stand where it is sent).</source>
        <translation>Персонажу нужен X11: он сам ставит свои окна и держит их поверх других, чего Wayland обычным программам не даёт. Запустите familiar в сеансе X11 или с XWayland (на Wayland без него: QT_QPA_PLATFORM=wayland, но персонаж там не встанет туда, куда его посылают).</translation>
    </message>
    <message>
        <source>familiar: the voices module is not loaded (%1): there are no speech modes, and speech is silent.</source>
        <translation>familiar: модуль голосов не загружен (%1): режимов речи нет, речь беззвучна.</translation>
    </message>
    <message>
        <source>the program&apos;s path is not found</source>
        <translation>не найден путь к программе</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Голос</translation>
    </message>
    <message>
        <source>Text to read</source>
        <translation>Текст для чтения</translation>
    </message>
</context>
<context>
    <name>familiar-say</name>
    <message>
        <source>familiar is not running on this session bus</source>
        <translation>familiar не запущен на этой сеансовой шине</translation>
    </message>
    <message>
        <source>familiar is not running: there is no session bus</source>
        <translation>familiar не запущен: сеансовой шины нет</translation>
    </message>
    <message>
        <source>no voice is named &quot;%1&quot;: the property Voices lists them, by GUID, name and language</source>
        <translation>нет голоса с именем «%1»: свойство Voices перечисляет голоса по GUID, имени и языку</translation>
    </message>
    <message>
        <source>familiar left before %1 ended</source>
        <translation>familiar закрылся раньше, чем закончилась %1</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 требует значения</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>неизвестный параметр %1</translation>
    </message>
    <message>
        <source>one argument too many, &quot;%1&quot;: the text is given as one</source>
        <translation>лишний аргумент «%1»: текст передаётся одним аргументом</translation>
    </message>
    <message>
        <source>usage: familiar-say [--voice LANG|NAME|GUID] [--play ANIMATION] [--wait] [TEXT]</source>
        <translation>использование: familiar-say [--voice ЯЗЫК|ИМЯ|GUID] [--play АНИМАЦИЯ] [--wait] [ТЕКСТ]</translation>
    </message>
    <message>
        <source>nothing to do: give a TEXT, text on standard input, or --play ANIMATION</source>
        <translation>делать нечего: укажите ТЕКСТ, подайте текст на стандартный ввод или задайте --play АНИМАЦИЯ</translation>
    </message>
    <message>
        <source>the animation %1</source>
        <translation>анимация %1</translation>
    </message>
    <message>
        <source>the speech</source>
        <translation>речь</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 не удалась</translation>
    </message>
    <message>
        <source>%1 was interrupted before its end</source>
        <translation>%1 прервана, не дойдя до конца</translation>
    </message>
    <message>
        <source>standard input holds a NUL byte, which no text holds: nothing was said</source>
        <translation>со стандартного ввода пришёл байт NUL, которого не бывает в тексте: ничего не сказано</translation>
    </message>
    <message>
        <source>the text on standard input is longer than %1 characters, the most the character speaks at a time: nothing was said</source>
        <translation>текст со стандартного ввода длиннее %1 знаков — больше, чем персонаж произносит за раз: ничего не сказано</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 не принимает значения</translation>
    </message>
    <message>
        <source>Has the character of the running familiar speak TEXT, or the text on standard input when no TEXT is given, shown in its balloon as plain text.

  -v, --voice LANG|NAME|GUID  speak with this voice from now on: a language such as ru or en-us, a voice&apos;s name or short name (kal, Russian), or its GUID in braces
  -p, --play ANIMATION        play this animation first, such as Wave
  -w, --wait                  return only once the character has done all of it
  -h, --help                  show this help
  -V, --version               show the version

An option&apos;s value may follow it as the next argument or after &apos;=&apos; (--voice=ru); short options may be joined (-wv ru).

Exit status: 0 done (with --wait: done to its end), 1 refused or not done to its end, 2 wrong usage, 3 familiar is not running.
</source>
        <translation>Персонаж запущенного familiar произносит ТЕКСТ, а без ТЕКСТА — текст со стандартного ввода, показывая его в облачке как простой текст.

  -v, --voice ЯЗЫК|ИМЯ|GUID   с этого момента говорить этим голосом: язык вроде ru или en-us, название или краткое имя голоса (kal, Russian) или его GUID в фигурных скобках
  -p, --play АНИМАЦИЯ         сначала сыграть эту анимацию, например Wave
  -w, --wait                  вернуться, только когда персонаж всё это доделает
  -h, --help                  показать эту справку
  -V, --version               показать версию

Значение параметра может идти следующим аргументом или после &apos;=&apos; (--voice=ru); краткие параметры можно соединять (-wv ru).

Код выхода: 0 сделано (с --wait: сделано до конца), 1 отказано или не доделано до конца, 2 неверный вызов, 3 familiar не запущен.
</translation>
    </message>
</context>
<context>
    <name>toolkit</name>
    <message>
        <source>Exception %1 in module %2.</source>
        <translation>Исключение %1 в модуле %2.</translation>
    </message>
    <message>
        <source>Exception %1 in module %2 at %3.</source>
        <translation>Исключение %1 в модуле %2, в %3.</translation>
    </message>
    <message>
        <source>a combo box is always editable (drop-down)</source>
        <translation>поле со списком бывает только редактируемым (drop-down)</translation>
    </message>
    <message>
        <source>the number of rows of the list must be positive</source>
        <translation>число строк списка должно быть положительным</translation>
    </message>
    <message>
        <source>a combo box does not sort its entries</source>
        <translation>поле со списком не сортирует свои строки</translation>
    </message>
    <message>
        <source>Class %1 not found</source>
        <translation>Класс %1 не найден</translation>
    </message>
    <message>
        <source>the place in the Tab order cannot be negative</source>
        <translation>место в порядке обхода не может быть отрицательным</translation>
    </message>
    <message>
        <source>Unknown failure</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <source>there is no frame button &quot;%1&quot;</source>
        <translation>нет кнопки рамки «%1»</translation>
    </message>
    <message>
        <source>the size must be positive</source>
        <translation>размер должен быть положительным</translation>
    </message>
    <message>
        <source>the only border is the one the user can resize (sizeable)</source>
        <translation>рамка бывает только изменяемой (sizeable)</translation>
    </message>
    <message>
        <source>the only colour is button-face</source>
        <translation>цвет бывает только button-face</translation>
    </message>
    <message>
        <source>the font&apos;s height is given as a negative number of pixels</source>
        <translation>высота шрифта задаётся отрицательным числом пикселей</translation>
    </message>
    <message>
        <source>scroll bars: expected auto or none</source>
        <translation>полосы прокрутки: ожидается auto или none</translation>
    </message>
    <message>
        <source>the density must be positive</source>
        <translation>плотность должна быть положительной</translation>
    </message>
    <message>
        <source>the window has no such setting</source>
        <translation>у окна нет такой настройки</translation>
    </message>
    <message>
        <source>the definition has no control &quot;%1&quot;, which %2 declares</source>
        <translation>в описании нет элемента «%1», объявленного в %2</translation>
    </message>
    <message>
        <source>%1 has no handler &quot;%2&quot;</source>
        <translation>у %1 нет обработчика «%2»</translation>
    </message>
    <message>
        <source>%1 has no close handler &quot;%2&quot;</source>
        <translation>у %1 нет обработчика закрытия «%2»</translation>
    </message>
    <message>
        <source>the window has no event &quot;%1&quot;</source>
        <translation>у окна нет события «%1»</translation>
    </message>
    <message>
        <source>%1 has no such setting</source>
        <translation>у %1 нет такой настройки</translation>
    </message>
    <message>
        <source>%1 has no event &quot;%2&quot;</source>
        <translation>у %1 нет события «%2»</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; is declared of another kind than %2</source>
        <translation>поле «%1» объявлено другого вида, чем %2</translation>
    </message>
    <message>
        <source>a list selects one item only (single)</source>
        <translation>список умеет выбирать только один элемент (single)</translation>
    </message>
    <message>
        <source>the dialog has no option &quot;%1&quot;</source>
        <translation>нет такого свойства диалога: «%1»</translation>
    </message>
    <message>
        <source>scroll bars: expected none or both</source>
        <translation>полосы прокрутки: ожидается none или both</translation>
    </message>
    <message>
        <source>Enter always begins a new line in this box</source>
        <translation>Enter в этом поле всегда начинает новую строку</translation>
    </message>
    <message>
        <source>The box holds no more than %1 characters: of %2, %3 were put in</source>
        <translation>В поле помещается не больше %1 знаков: из %2 вставлено %3</translation>
    </message>
    <message>
        <source>The box holds no more than %1 characters</source>
        <translation>В поле помещается не больше %1 знаков</translation>
    </message>
    <message>
        <source>Could not convert variant of type (%1) into type (String)</source>
        <translation>Не удалось преобразовать вариант типа (%1) в тип (String)</translation>
    </message>
    <message>
        <source>unknown escape sequence \%1</source>
        <translation>неизвестная escape-последовательность \%1</translation>
    </message>
    <message>
        <source>the quoted string is not closed</source>
        <translation>строка в кавычках не закрыта</translation>
    </message>
    <message>
        <source>a blank must follow the closing quote</source>
        <translation>после закрывающей кавычки нужен пробел</translation>
    </message>
    <message>
        <source>a quote inside a word</source>
        <translation>кавычка внутри слова</translation>
    </message>
    <message>
        <source>expected &quot;%1 NAME : KIND&quot;</source>
        <translation>ожидается «%1 ИМЯ : ВИД»</translation>
    </message>
    <message>
        <source>the name and the kind must be identifiers</source>
        <translation>имя и вид должны быть идентификаторами</translation>
    </message>
    <message>
        <source>expected &quot;on EVENT -&gt; HANDLER&quot;</source>
        <translation>ожидается «on СОБЫТИЕ -&gt; ОБРАБОТЧИК»</translation>
    </message>
    <message>
        <source>Window definition %1, line %2: %3</source>
        <translation>Описание окна %1, строка %2: %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2</source>
        <translation>«%1»: %2</translation>
    </message>
    <message>
        <source>expected %1 values, given %2</source>
        <translation>ожидается значений: %1, дано: %2</translation>
    </message>
    <message>
        <source>value %1 is missing</source>
        <translation>не хватает значения №%1</translation>
    </message>
    <message>
        <source>value %1 must be a quoted string</source>
        <translation>значение №%1 должно быть строкой в кавычках</translation>
    </message>
    <message>
        <source>value %1 must be a word without quotes</source>
        <translation>значение №%1 должно быть словом без кавычек</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an integer</source>
        <translation>«%1» не целое число</translation>
    </message>
    <message>
        <source>expected yes or no, not &quot;%1&quot;</source>
        <translation>ожидается yes или no, а не «%1»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a byte of two hexadecimal digits</source>
        <translation>«%1» не байт из двух шестнадцатеричных цифр</translation>
    </message>
    <message>
        <source>expected a form or a control block, not &quot;%1&quot;</source>
        <translation>ожидается блок form или control, а не «%1»</translation>
    </message>
    <message>
        <source>there is only one form block</source>
        <translation>блок form может быть только один</translation>
    </message>
    <message>
        <source>the definition begins with the form block</source>
        <translation>описание начинается с блока form</translation>
    </message>
    <message>
        <source>the name &quot;%1&quot; is taken already</source>
        <translation>имя «%1» уже занято</translation>
    </message>
    <message>
        <source>a setting outside any block</source>
        <translation>настройка вне блока</translation>
    </message>
    <message>
        <source>a setting begins with a name without quotes</source>
        <translation>настройка начинается с имени без кавычек</translation>
    </message>
    <message>
        <source>the definition has no form block</source>
        <translation>в описании нет блока form</translation>
    </message>
    <message>
        <source>Window definition %1 is not found</source>
        <translation>Описание окна %1 не найдено</translation>
    </message>
    <message>
        <source>Window definition %1 is too large</source>
        <translation>Описание окна %1 слишком велико</translation>
    </message>
    <message>
        <source>the definition has no control &quot;%1&quot;, which %2 names</source>
        <translation>в описании нет элемента «%1», которому %2 даёт имя</translation>
    </message>
    <message>
        <source>the window has no other control &quot;%1&quot; for the label</source>
        <translation>в окне нет другого элемента «%1» для этой надписи</translation>
    </message>
</context>
<context>
    <name>voicechoice</name>
    <message>
        <source>&quot;%1&quot; names more than one voice: %2; give one of them by its whole name or its GUID</source>
        <translation>&quot;%1&quot; называет больше одного голоса: %2; укажите один из них полным названием или GUID</translation>
    </message>
</context>
</TS>
