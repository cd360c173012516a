# The demo quest from the gates to its ending: links, code links, an included
# location, keys, a gesture, typed commands, the clock's ticks, a save and two
# restores (save.load in the game, and opening the save file).
expect Вы стоите у ворот старой усадьбы
expect Ходов: 0 · На часах в зале 21:45 (стоят)
expect-commandline visible
lua pln('окно: ' .. main.Width .. ' на ' .. main.Height .. ', ' .. main.Caption)
expect окно: 960 на 720, Старая усадьба — часы стоят, 21:45 · Esc — меню
click hall
expect Часы стоят: стрелки замерли без четверти десять
expect Ходов: 1
click :wind_clock()
expect Ключа у вас нет.
# A stroke up and down does not wipe the portrait; one from side to side does.
gesture 300,300 300,240 300,300
expect ведите мышь из стороны в сторону
gesture 300,300 360,302 300,304 360,306
expect из-под неё проступает лицо
expect «Время всё расставит по местам»
key F1
expect Подсказка: В доме темно.
# The library is dark without a light; the lamp is in the included cellar.
click old library
expect Здесь слишком темно
click hall
click cellar
expect На полке у лестницы нащупывается старая керосиновая лампа.
click :pick('lamp')
expect Вы берёте лампу.
key F2
expect лампа разгорается ровным жёлтым светом
expect Лампа освещает низкие своды
click hall
click old library
expect ХОЖУ БЕЗ НОГ
enter помощь
expect > помощь
expect Команды: осмотреться, время
enter ЧАСЫ
expect крышка секретера сама откидывается
click :pick('key')
expect Ключ холодный и тяжёлый.
expect Секретер открыт
click :save_game()
expect /demo.sav. Вернуться к ней можно ссылкой «Загрузить»
expect Загрузить
# The clock runs once wound, and the window's caption follows it.
click hall
click :wind_clock()
expect часы, помедлив, начинают идти
tick 4
lua pln('в заголовке: ' .. main.Caption)
expect в заголовке: Старая усадьба — 21:49 · Esc — меню
# save.load puts the game back as it was saved: in the library, the clock stopped.
click :load_game()
expect Игра восстановлена.
expect Секретер открыт
expect На часах в зале 21:45 (стоят)
click hall
click :wind_clock()
enter время
expect Часы в зале показывают 21:45.
tick 14
expect-not десять гулких ударов
tick
expect В зале бьют часы: десять гулких ударов.
click hall
expect Внутри белеет конверт.
click letter
expect Дорогой мой!
expect Твой дед
expect Конец.
lua pln('шкатулка играет: ' .. tostring(musicbox.playing))
expect шкатулка играет: true
click :tune:stop() paused = false tune = gramophone new_game() cls() proc('start') proc(after_loc)
expect Здесь сорок лет прожил ваш дед
expect Ходов: 0
# Opening the save file, as Ctrl+O would, restores the same game.
open demo.sav
expect Игра восстановлена.
expect Секретер открыт
lua pln('время: ' .. clock_text() .. ', лампа: ' .. tostring(lamp_lit) .. ', ключ: ' .. tostring(has('key')))
expect время: 21:45, лампа: true, ключ: true
