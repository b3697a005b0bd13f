hourly <- read.csv("month.hourly.csv", colClasses = c(date = "Date"), check.names = FALSE)
hourly$datetime <- as.POSIXct(hourly$datetime, tz = "UTC", format = "%Y-%m-%dT%H:%M:%SZ")
